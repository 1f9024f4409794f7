#pragma once
// The byte stream of a PDF file: lines ending in CR LF, the offset of every object recorded
// just before its opening line, and the cross-reference table written from those offsets.

#include <QByteArray>
#include <QIODevice>

#include <map>

namespace pdf {

class ObjectWriter {
public:
    explicit ObjectWriter(QIODevice& device) : device_(device) {}

    qint64 pos() const { return pos_; }
    void write(const QByteArray& bytes);
    // The bytes and CR LF; an empty text writes CR LF alone.
    void line(const QByteArray& bytes = {});
    // Records the object's offset and writes "n 0 obj".
    void beginObject(int number);
    int objectCount() const { return int(offsets_.size()); }

    // "xref", the free entry and one 20-byte entry per object from 1 up, in number order.
    // Returns the offset of the "xref" line. Throws PdfError when a number is missing, which
    // would make the table point into the wrong bytes.
    qint64 writeXref();

    // Overwrites bytes already written (placeholders), then returns to the end.
    void patch(qint64 offset, const QByteArray& bytes);

private:
    QIODevice& device_;
    qint64 pos_ = 0;
    std::map<int, qint64> offsets_;
};

}  // namespace pdf
