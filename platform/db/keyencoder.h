#pragma once
// Encodes index keys as byte strings whose memcmp order is the index order: text parts in
// the Slovak/Czech collation followed by a 0 byte (so a shorter text that is a prefix sorts
// first and a partial key is a byte prefix), numbers in an order-preserving 9-byte form,
// dates as day numbers, logicals as one byte. Blank numbers and dates sort first.
//
// Texts whose collation keys are equal (čaj, ČAJ) sort by their characters' codes, as the
// SQL collation breaks such ties: a stored record's key ends with the ties of its text parts,
// for each character its place among the characters of its rank by code, half a byte each
// (see appendTies). Keys of given values (searches, ranges) have no such tail, so they still
// match every spelling; tags that keep one record per key (unique) leave it out.

#include "tabledef.h"
#include "value.h"

#include <string>
#include <vector>

namespace db {

class DbfFile;

class KeyEncoder {
public:
    struct Part {
        int field = -1;       // column of the table
        char type = 'C';      // dBase type of the column
        int width = 0;        // column width
        KeyPart def;
    };

    KeyEncoder() = default;
    KeyEncoder(const DbfFile& file, const std::vector<KeyPart>& parts, bool breakTies = true);

    int partCount() const { return int(parts_.size()); }
    const Part& part(int i) const { return parts_[size_t(i)]; }

    // The key of a stored record.
    void encodeRecord(const DbfFile& file, const char* record, std::string& out) const;
    // The key of given part values; fewer values than parts give a partial key. With
    // partialText the last value, when it is a text, is encoded without its end mark, so
    // it matches every key that begins with it.
    std::string encodeValues(const std::vector<Value>& values, bool partialText = false) const;
    // The key of one value of the first part, a text, straight from its UTF-8 bytes (a join
    // looks up one per outer row). False, out undefined, when the first part is no text or
    // the bytes hold a character beyond the basic plane or a malformed sequence.
    bool encodeFirstText(const char* utf8, int size, std::string& out) const;

private:
    void encodeValue(const Part& p, const Value& v, std::string& out, bool open) const;
    std::vector<Part> parts_;
    bool breakTies_ = true;
};

// Order-preserving encodings of the single part types.
void appendNumberKey(double v, bool isNull, std::string& out);
void appendDateKey(const QDate& d, std::string& out);

}  // namespace db
