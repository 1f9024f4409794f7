#pragma once
// One sort order of an in-memory dataset's rows: the encoded key of every live row and the
// row ids sorted by (key, id). Keys compare bytewise: text by the Slovak collation, then by
// the characters themselves (upper-cased for a case-insensitive part) so that only equal texts
// give equal keys; a descending part has its bytes inverted. The order without parts is the
// natural one: rows by id, that is in the order they were added.

#include "field.h"
#include "value.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace db {

class MemRowOrder {
public:
    struct Part {
        int field = -1;
        FieldType type = FieldType::String;
        bool descending = false;
        bool caseInsensitive = false;
        bool operator==(const Part&) const = default;
    };

    explicit MemRowOrder(std::vector<Part> parts);

    const std::vector<Part>& parts() const { return parts_; }
    bool isNatural() const { return parts_.empty(); }
    quint64 version() const { return version_; }   // changes with every insert or removal

    std::string encodeRow(const std::vector<Value>& row) const;
    // Fewer values than parts give a partial key. With partialText a text as the last value
    // is left open, so that it is a prefix of every key whose text begins with it.
    std::string encodeValues(const std::vector<Value>& values, bool partialText = false) const;

    void build(std::vector<std::pair<qint64, std::string>> entries);
    quint32 size() const { return quint32(ids_.size()); }
    qint64 at(quint32 ordinal) const { return ids_[ordinal]; }
    bool contains(qint64 id) const;
    std::string_view keyOf(qint64 id) const;       // empty when absent, and always in the natural order

    quint32 lowerBound(std::string_view key, qint64 id = 0) const;   // first (key, id) not below
    quint32 upperBoundPrefix(std::string_view key) const;            // first key above that does not begin with it
    quint32 ordinalOf(qint64 id) const;                              // size() when absent
    bool hasOtherKey(std::string_view key, qint64 except) const;     // a row but `except` has exactly this key
    bool hasRepeatedKey() const;

    void insert(qint64 id, std::string key);
    void remove(qint64 id);

private:
    bool less(std::string_view ka, qint64 a, std::string_view kb, qint64 b) const;

    std::vector<Part> parts_;
    std::vector<qint64> ids_;
    std::unordered_map<qint64, std::string> keys_;
    quint64 version_ = 0;
};

}  // namespace db
