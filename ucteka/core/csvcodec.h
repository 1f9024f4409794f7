#pragma once
// Separated values as RFC 4180 has them: a value that holds the separator, the quote
// character or a line break is enclosed in quotes with its own quotes doubled, and an
// enclosed value may run over line breaks. Both CSV paths (the dataset converter and the
// field-map exchange) read and write through this one codec, so that what one writes the
// other reads back value for value.

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

class CsvCodec {
public:
    // A null quote character means none: values are never enclosed.
    CsvCodec(const QString& separator, QChar quote) : separator_(separator), quote_(quote) {}

    struct Record {
        QStringList values;
        qint32 line = 0;   // 1-based line of the text on which the record starts
        QString text;      // the record as it stands, without its line end
    };
    // A damaged record: line 0 when there is none.
    struct Error {
        qint32 line = 0;
        QString message;
    };

    // The records of a whole text (line ends CR LF, LF or CR; a last line end adds no
    // record). Reading stops at a quoted value that is never closed or that goes on after its
    // closing quote; error then says where, and the records before it are given back.
    QList<Record> records(const QString& text, Error& error) const;
    // The values of one record's text, forgiving: a line break is a character like any other,
    // a quote that does not close its value is kept, and an unclosed value runs to the end.
    QStringList values(const QString& recordText) const;

    // The text of one record. False when a value cannot be written so that it reads back
    // equal: without a quote character, one that holds the separator or a line break; or a
    // character that Windows-1250, the files' code page, does not have.
    bool record(const QStringList& values, QString& text) const;
    // The message for a record that record() refused (number counted from 1).
    static QString unwritableMessage(qint32 recordNo, const QString& text);

    // The text of a file: Windows-1250 unless a byte-order mark says UTF-8 or UTF-16.
    // Raises db::DbError when the file cannot be read.
    static QString readFile(const QString& fileName);
    // The records, each ended by CR LF, in Windows-1250; the file is replaced only once all
    // is written. Raises db::DbError when it cannot be written.
    static void writeFile(const QString& fileName, const QStringList& records);

private:
    bool startsSeparator(const QString& text, qsizetype pos) const;
    QString field(const QString& value) const;

    QString separator_;
    QChar quote_;
};

}  // namespace core
