#include "schemacatalog.h"

#include "dberror.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace db {

namespace {

// dBase IV limits the generator must respect: names, field count and widths.
constexpr int kMaxNameLength = 10;
constexpr int kMaxFields = 255;
constexpr int kMaxCharWidth = 254;
constexpr int kMaxNumericWidth = 20;
constexpr int kMaxRecordLength = 65535;  // the header keeps it in 16 bits

[[noreturn]] void fail(const QString& source, int line, const QString& what)
{
    throwDbError(ErrorCode::BadCatalogue,
                 QStringLiteral("Chyba v katalógu tabuliek %1, riadok %2: %3")
                     .arg(source, QString::number(line), what),
                 source);
}

bool isValidName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// A file name with an extension and no folder part: "FakVy.DBF", "FirLoc.DB".
bool isValidTableFileName(const QString& name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot < name.size() - 1;
}

QString stripFolder(const QString& name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return cut >= 0 ? name.mid(cut + 1) : name;
}

QString baseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

bool parseFolderKind(const QString& text, FolderKind* kind)
{
    const QString t = text.toLower();
    if (t == QLatin1String("firm"))
        *kind = FolderKind::Firm;
    else if (t == QLatin1String("shared"))
        *kind = FolderKind::Shared;
    else if (t == QLatin1String("temp"))
        *kind = FolderKind::Temp;
    else if (t == QLatin1String("docs"))
        *kind = FolderKind::Docs;
    else
        return false;
    return true;
}

bool parseSmallInt(const QString& text, int* value)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,5}$"));
    if (!re.match(text).hasMatch())
        return false;
    *value = text.toInt();
    return true;
}

// Drops the comment of a line: '#' starts it unless escaped as "\#".
QString withoutComment(const QString& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('\\'))
            ++i;
        else if (line[i] == QLatin1Char('#'))
            return line.left(i);
    }
    return line;
}

// The values of a seed row: separated by '|', with "\|", "\\" and "\#" as escapes; an
// unescaped '#' starts a comment. Trailing blanks of a value are dropped (dBase pads them).
QStringList splitRowValues(const QString& text, const QString& source, int line)
{
    QStringList values;
    if (withoutComment(text).trimmed().isEmpty())
        return values;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= text.size())
                fail(source, line, QStringLiteral("Riadok údajov končí znakom \\."));
            const QChar next = text[++i];
            if (next != QLatin1Char('|') && next != QLatin1Char('\\') && next != QLatin1Char('#'))
                fail(source, line, QStringLiteral("Neplatná dvojica \\%1 v riadku údajov (povolené sú \\|, \\\\ a \\#).").arg(next));
            current += next;
        } else if (c == QLatin1Char('|')) {
            values << current;
            current.clear();
        } else if (c == QLatin1Char('#')) {
            break;
        } else {
            current += c;
        }
    }
    values << current;
    for (QString& v : values) {
        qsizetype end = v.size();
        while (end > 0 && v[end - 1].isSpace())
            --end;
        v.truncate(end);
    }
    return values;
}

QString typeName(char type)
{
    return QString(QLatin1Char(type));
}

// Checks one seed value against its field; returns an empty text when it fits.
QString checkValue(const QString& value, const FieldDef& f)
{
    if (value.isEmpty())
        return {};
    switch (f.type) {
    case 'C':
        if (value.size() > f.width)
            return QStringLiteral("Hodnota \"%1\" je dlhšia ako pole %2 (šírka %3).")
                .arg(value, f.name, QString::number(f.width));
        return {};
    case 'N':
    case 'F': {
        static const QRegularExpression re(QStringLiteral("^([+-]?)([0-9]+)(?:\\.([0-9]+))?$"));
        const QRegularExpressionMatch m = re.match(value.trimmed());
        if (!m.hasMatch())
            return QStringLiteral("Hodnota \"%1\" poľa %2 nie je číslo.").arg(value, f.name);
        QString whole = m.captured(2);
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        const qsizetype fraction = m.captured(3).size();
        const bool negative = m.captured(1) == QLatin1String("-");
        // dBase writes the number right-aligned with exactly the field's decimals.
        const qsizetype needed = (negative ? 1 : 0) + whole.size() + (f.decimals > 0 ? 1 + f.decimals : 0);
        if (fraction > f.decimals || needed > f.width)
            return QStringLiteral("Číslo %1 sa nezmestí do poľa %2 (%3 %4 %5).")
                .arg(value, f.name, typeName(f.type), QString::number(f.width), QString::number(f.decimals));
        return {};
    }
    case 'D': {
        static const QRegularExpression re(QStringLiteral("^[0-9]{8}$"));
        const bool ok = re.match(value).hasMatch()
            && QDate(value.left(4).toInt(), value.mid(4, 2).toInt(), value.mid(6, 2).toInt()).isValid();
        if (!ok)
            return QStringLiteral("Neplatný dátum \"%1\" v poli %2 (očakáva sa RRRRMMDD).").arg(value, f.name);
        return {};
    }
    case 'L':
        if (value != QLatin1String("T") && value != QLatin1String("F"))
            return QStringLiteral("Neplatná logická hodnota \"%1\" v poli %2 (očakáva sa T alebo F).").arg(value, f.name);
        return {};
    default:  // memo: any text
        return {};
    }
}

// Functions of a key apply only to fields of matching types.
QString checkKeyParts(const IndexDef& tag, const std::vector<FieldDef>& fields)
{
    for (const KeyPart& p : tag.parts) {
        const FieldDef* f = nullptr;
        for (const FieldDef& fd : fields)
            if (fd.name.compare(p.field, Qt::CaseInsensitive) == 0)
                f = &fd;
        if (!f)
            continue;  // parseKeyExpression already refused unknown fields
        bool ok = true;
        QString function;
        switch (p.transform) {
        case KeyPart::Transform::None:
            ok = f->type != 'M';
            break;
        case KeyPart::Transform::Str:
            function = QStringLiteral("STR");
            ok = f->type == 'N' || f->type == 'F';
            break;
        case KeyPart::Transform::DtoS:
            function = QStringLiteral("DTOS");
            ok = f->type == 'D';
            break;
        case KeyPart::Transform::Upper:
            function = QStringLiteral("UPPER");
            ok = f->type == 'C';
            break;
        case KeyPart::Transform::Substr:
            function = QStringLiteral("SUBSTR");
            ok = f->type == 'C';
            if (ok && p.decimals + p.width - 1 > f->width)
                return QStringLiteral("Kľúčový výraz značky %1: SUBSTR siaha za koniec poľa %2.").arg(tag.name, f->name);
            break;
        }
        if (!ok) {
            if (function.isEmpty())
                return QStringLiteral("Kľúčový výraz značky %1: pole %2 typu %3 nemôže byť v kľúči.")
                    .arg(tag.name, f->name, typeName(f->type));
            return QStringLiteral("Kľúčový výraz značky %1: funkciu %2 nemožno použiť na pole %3 typu %4.")
                .arg(tag.name, function, f->name, typeName(f->type));
        }
    }
    return {};
}

// One table while its lines are read; tags and rows are checked at "end", when every
// field is known, so the order of the lines inside a table does not matter.
struct PendingTable {
    TableDef def;
    int line = 0;
    bool folderSeen = false;
    bool ownerSeen = false;
    bool codePageSeen = false;
    std::vector<std::pair<IndexDef, int>> tags;
    std::vector<std::pair<QStringList, int>> rows;
};

class CatalogueReader {
public:
    CatalogueReader(const QString& source, std::vector<std::pair<TableDef, int>>& tables)
        : source_(source), tables_(tables)
    {
    }

    void read(const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            line_ = i + 1;
            readLine(lines[i]);
        }
        if (pending_)
            fail(source_, pending_->line, QStringLiteral("Deklarácii tabuľky %1 chýba end.").arg(pending_->def.name));
    }

private:
    void readLine(QString raw)
    {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        // The keyword decides how the rest is read: row values keep their blanks.
        static const QRegularExpression space(QStringLiteral("\\s"));
        const qsizetype kwEnd = trimmed.indexOf(space);
        const QString keyword = (kwEnd < 0 ? trimmed : trimmed.left(kwEnd)).toLower();
        if (keyword == QLatin1String("row")) {
            requireTable(keyword);
            const QString rest = kwEnd < 0 ? QString() : trimmed.mid(kwEnd).trimmed();
            pending_->rows.emplace_back(splitRowValues(rest, source_, line_), line_);
            return;
        }
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        const QStringList words = withoutComment(raw).split(spaces, Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        const QString kw = words[0].toLower();
        if (kw == QLatin1String("table"))
            beginTable(words);
        else if (kw == QLatin1String("locktable"))
            lockTable(words);
        else if (kw == QLatin1String("end"))
            endTable(words);
        else if (kw == QLatin1String("folder"))
            folder(words);
        else if (kw == QLatin1String("owner"))
            owner(words);
        else if (kw == QLatin1String("codepage"))
            codePage(words);
        else if (kw == QLatin1String("field"))
            field(words);
        else if (kw == QLatin1String("tag"))
            tag(withoutComment(raw).trimmed(), words);
        else
            fail(source_, line_, QStringLiteral("Neznáme kľúčové slovo %1.").arg(words[0]));
    }

    void requireTable(const QString& keyword)
    {
        if (!pending_)
            fail(source_, line_, QStringLiteral("Kľúčové slovo %1 patrí do deklarácie tabuľky (table ... end).").arg(keyword));
    }

    void requireCount(const QStringList& words, qsizetype min, qsizetype max)
    {
        if (words.size() < min || words.size() > max)
            fail(source_, line_, QStringLiteral("Nesprávny počet údajov pri kľúčovom slove %1.").arg(words[0]));
    }

    QString tableFileName(const QString& name)
    {
        if (!isValidTableFileName(name))
            fail(source_, line_, QStringLiteral("Neplatný názov súboru tabuľky %1 (očakáva sa názov s príponou bez priečinka).").arg(name));
        return name;
    }

    void beginTable(const QStringList& words)
    {
        if (pending_)
            fail(source_, line_, QStringLiteral("Deklarácii tabuľky %1 chýba end.").arg(pending_->def.name));
        requireCount(words, 2, 2);
        pending_ = std::make_unique<PendingTable>();
        pending_->def.name = tableFileName(words[1]);
        pending_->line = line_;
    }

    void lockTable(const QStringList& words)
    {
        if (pending_)
            fail(source_, line_, QStringLiteral("Deklarácii tabuľky %1 chýba end.").arg(pending_->def.name));
        requireCount(words, 3, 3);
        TableDef def;
        def.name = tableFileName(words[1]);
        def.lockFile = true;
        if (!parseFolderKind(words[2], &def.folder))
            fail(source_, line_, QStringLiteral("Neznámy druh priečinka %1 (firm, shared, temp, docs).").arg(words[2]));
        add(std::move(def), line_);
    }

    void once(bool& seen, const QString& keyword)
    {
        if (seen)
            fail(source_, line_, QStringLiteral("Kľúčové slovo %1 je v tabuľke %2 dvakrát.").arg(keyword, pending_->def.name));
        seen = true;
    }

    void folder(const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 2, 2);
        once(pending_->folderSeen, words[0]);
        if (!parseFolderKind(words[1], &pending_->def.folder))
            fail(source_, line_, QStringLiteral("Neznámy druh priečinka %1 (firm, shared, temp, docs).").arg(words[1]));
    }

    void owner(const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 2, 2);
        once(pending_->ownerSeen, words[0]);
        pending_->def.owner = words[1];
    }

    void codePage(const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 2, 2);
        once(pending_->codePageSeen, words[0]);
        const QString cp = words[1].toLower();
        if (cp == QLatin1String("852"))
            pending_->def.codePage = CodePage::Cp852;
        else if (cp == QLatin1String("1250"))
            pending_->def.codePage = CodePage::Cp1250;
        else if (cp == QLatin1String("raw"))
            pending_->def.codePage = CodePage::Raw;
        else
            fail(source_, line_, QStringLiteral("Neznáma kódová stránka %1 (852, 1250, raw).").arg(words[1]));
    }

    void field(const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 3, 5);
        FieldDef f;
        const QString& name = words[1];
        if (name.size() > kMaxNameLength)
            fail(source_, line_, QStringLiteral("Názov poľa %1 je dlhší ako %2 znakov.").arg(name, QString::number(kMaxNameLength)));
        if (!isValidName(name))
            fail(source_, line_, QStringLiteral("Neplatný názov poľa %1.").arg(name));
        f.name = name.toUpper();
        if (pending_->def.fieldIndex(f.name) >= 0)
            fail(source_, line_, QStringLiteral("Pole %1 je v tabuľke %2 dvakrát.").arg(f.name, pending_->def.name));

        const QString type = words[2].toUpper();
        if (type.size() != 1 || !QStringLiteral("CNFDLM").contains(type))
            fail(source_, line_, QStringLiteral("Neznámy typ poľa %1: %2 (povolené sú C, N, F, D, L, M).").arg(f.name, words[2]));
        f.type = type[0].toLatin1();

        if (f.type == 'D' || f.type == 'L' || f.type == 'M') {
            if (words.size() > 3)
                fail(source_, line_, QStringLiteral("Pole %1 typu %2 sa zadáva bez šírky.").arg(f.name, type));
            f.width = f.type == 'D' ? 8 : f.type == 'L' ? 1 : 10;
        } else {
            if (words.size() < 4)
                fail(source_, line_, QStringLiteral("Pole %1 typu %2 nemá zadanú šírku.").arg(f.name, type));
            const int maxWidth = f.type == 'C' ? kMaxCharWidth : kMaxNumericWidth;
            if (!parseSmallInt(words[3], &f.width) || f.width < 1 || f.width > maxWidth)
                fail(source_, line_, QStringLiteral("Neplatná šírka poľa %1: %2 (typ %3 dovoľuje 1 až %4).")
                                         .arg(f.name, words[3], type, QString::number(maxWidth)));
            if (words.size() == 5) {
                if (f.type == 'C')
                    fail(source_, line_, QStringLiteral("Pole %1 typu C nemá desatinné miesta.").arg(f.name));
                // A number with decimals needs room for the point and one digit before it.
                if (!parseSmallInt(words[4], &f.decimals) || (f.decimals > 0 && f.decimals > f.width - 2))
                    fail(source_, line_, QStringLiteral("Neplatný počet desatinných miest poľa %1: %2 pri šírke %3.")
                                             .arg(f.name, words[4], QString::number(f.width)));
            }
        }
        if (int(pending_->def.fields.size()) >= kMaxFields)
            fail(source_, line_, QStringLiteral("Tabuľka %1 má viac ako %2 polí.").arg(pending_->def.name, QString::number(kMaxFields)));
        pending_->def.fields.push_back(f);
    }

    void tag(const QString& text, const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 3, words.size());
        IndexDef def;
        def.name = words[1];
        if (def.name.size() > kMaxNameLength)
            fail(source_, line_, QStringLiteral("Názov značky %1 je dlhší ako %2 znakov.").arg(def.name, QString::number(kMaxNameLength)));
        if (!isValidName(def.name))
            fail(source_, line_, QStringLiteral("Neplatný názov značky %1.").arg(def.name));
        for (const auto& t : pending_->tags)
            if (t.first.name.compare(def.name, Qt::CaseInsensitive) == 0)
                fail(source_, line_, QStringLiteral("Značka %1 je v tabuľke %2 dvakrát.").arg(def.name, pending_->def.name));
        // The expression is what follows the tag name, less the options at the end; blanks
        // inside it ("STR(CISLO, 10)") are kept as written.
        static const QRegularExpression head(QStringLiteral("^\\S+\\s+\\S+\\s+"));
        static const QRegularExpression option(QStringLiteral("\\s+(unique|descending)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString expr = text;
        expr.remove(head);
        for (QRegularExpressionMatch m = option.match(expr); m.hasMatch(); m = option.match(expr)) {
            if (m.captured(1).compare(QLatin1String("unique"), Qt::CaseInsensitive) == 0)
                def.unique = true;
            else
                def.descending = true;
            expr.truncate(m.capturedStart());
        }
        def.expression = expr.trimmed();
        pending_->tags.emplace_back(std::move(def), line_);
    }

    void endTable(const QStringList& words)
    {
        requireTable(words[0]);
        requireCount(words, 1, 1);
        PendingTable& p = *pending_;
        TableDef& def = p.def;
        if (!p.folderSeen)
            fail(source_, p.line, QStringLiteral("Tabuľke %1 chýba riadok folder.").arg(def.name));
        if (def.fields.empty())
            fail(source_, p.line, QStringLiteral("Tabuľka %1 nemá žiadne polia.").arg(def.name));
        int recordLength = 1;  // the deletion flag
        for (const FieldDef& f : def.fields)
            recordLength += f.width;
        if (recordLength > kMaxRecordLength)
            fail(source_, p.line, QStringLiteral("Záznam tabuľky %1 je dlhší ako %2 bajtov.").arg(def.name, QString::number(kMaxRecordLength)));

        for (auto& [tagDef, line] : p.tags) {
            try {
                tagDef.parts = parseKeyExpression(tagDef.expression, def.fields);
            } catch (const DbError& e) {
                fail(source_, line, QStringLiteral("Kľúčový výraz značky %1 sa nedá prečítať. %2").arg(tagDef.name, e.message()));
            }
            const QString why = checkKeyParts(tagDef, def.fields);
            if (!why.isEmpty())
                fail(source_, line, why);
            def.indexes.push_back(std::move(tagDef));
        }

        for (auto& [values, line] : p.rows) {
            if (values.size() > qsizetype(def.fields.size()))
                fail(source_, line, QStringLiteral("Riadok údajov má viac hodnôt (%1), než má tabuľka %2 polí (%3).")
                                        .arg(QString::number(values.size()), def.name, QString::number(def.fields.size())));
            for (qsizetype i = 0; i < values.size(); ++i) {
                const QString why = checkValue(values[i], def.fields[size_t(i)]);
                if (!why.isEmpty())
                    fail(source_, line, why);
            }
            while (values.size() < qsizetype(def.fields.size()))
                values << QString();
            def.rows.push_back(std::move(values));
        }

        const int line = p.line;
        TableDef done = std::move(def);
        pending_.reset();
        add(std::move(done), line);
    }

    void add(TableDef def, int line) { tables_.emplace_back(std::move(def), line); }

    QString source_;
    std::vector<std::pair<TableDef, int>>& tables_;
    int line_ = 0;
    std::unique_ptr<PendingTable> pending_;
};

}  // namespace

SchemaCatalog SchemaCatalog::parse(const QString& text, const QString& sourceName)
{
    std::vector<std::pair<TableDef, int>> read;
    CatalogueReader(sourceName, read).read(text);
    SchemaCatalog catalog;
    for (auto& [def, line] : read)
        catalog.addFrom(std::move(def), Origin{sourceName, line});
    return catalog;
}

SchemaCatalog SchemaCatalog::loadFolder(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throwDbError(ErrorCode::BadCatalogue,
                     QStringLiteral("Priečinok katalógu tabuliek %1 neexistuje.").arg(QDir::toNativeSeparators(folder)), folder);
    SchemaCatalog all;
    const QStringList files = dir.entryList({QStringLiteral("*.tables")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throwDbError(ErrorCode::BadCatalogue,
                         QStringLiteral("Súbor katalógu tabuliek %1 sa nedá prečítať: %2").arg(name, file.errorString()), name);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(file.readAll());
        if (decoder.hasError())
            throwDbError(ErrorCode::BadCatalogue,
                         QStringLiteral("Súbor katalógu tabuliek %1 nie je v kódovaní UTF-8.").arg(name), name);
        // Each file is read on its own so that a table declared in two files names both.
        SchemaCatalog part = parse(text, name);
        for (size_t i = 0; i < part.tables_.size(); ++i)
            all.addFrom(std::move(part.tables_[i]), part.origins_[i]);
    }
    return all;
}

void SchemaCatalog::add(TableDef table)
{
    addFrom(std::move(table), Origin{});
}

void SchemaCatalog::addFrom(TableDef table, const Origin& origin)
{
    for (size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].name.compare(table.name, Qt::CaseInsensitive) != 0)
            continue;
        const Origin& first = origins_[i];
        const QString where = first.source.isEmpty()
            ? QString()
            : QStringLiteral(" (%1, riadok %2)").arg(first.source, QString::number(first.line));
        const QString what = QStringLiteral("Tabuľka %1 je už deklarovaná%2.").arg(table.name, where);
        if (origin.source.isEmpty())
            throwDbError(ErrorCode::BadCatalogue, what);
        fail(origin.source, origin.line, what);
    }
    tables_.push_back(std::move(table));
    origins_.push_back(origin);
}

const TableDef* SchemaCatalog::find(const QString& fileName) const
{
    const QString name = stripFolder(fileName.trimmed());
    if (name.isEmpty())
        return nullptr;
    for (const TableDef& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    if (name.contains(QLatin1Char('.')))
        return nullptr;
    // Without an extension the program means the data table; a lock table only when alone.
    const TableDef* lock = nullptr;
    for (const TableDef& t : tables_) {
        if (baseName(t.name).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!t.lockFile)
            return &t;
        if (!lock)
            lock = &t;
    }
    return lock;
}

}  // namespace db
