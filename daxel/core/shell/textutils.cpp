#include "daxel/core/shell/textutils.h"

#include "platform/db/codec.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace daxel {

QByteArray AnsiFromText(const QString& text)
{
    return db::Codec::get(db::CodePage::Cp1250).encode(text);
}

QString TextFromAnsi(const QByteArray& ansi)
{
    return db::Codec::get(db::CodePage::Cp1250).decode(ansi.constData(), int(ansi.size()));
}

char WideCharToAnsiByte(QChar c)
{
    const QByteArray bytes = AnsiFromText(QString(c));
    return bytes.isEmpty() ? '?' : bytes.at(0);
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString Spaces(int count)
{
    return QString(qMax(0, count), u' ');
}

QString PadRight(const QString& text, int count)
{
    return text.size() >= count ? text.left(count) : text + Spaces(count - int(text.size()));
}

QString PadLeft(const QString& text, int count)
{
    return text.size() >= count ? text.left(count) : Spaces(count - int(text.size())) + text;
}

int LastCharPos(QChar c, const QString& text)
{
    return int(text.lastIndexOf(c)) + 1;
}

QChar UpCaseChar(QChar c)
{
    return c.toUpper();
}

common::Currency RoundHalfUp(int digits, common::Currency value)
{
    digits = qBound(0, digits, common::Currency::Decimals);
    qint64 step = 1;
    for (int i = digits; i < common::Currency::Decimals; ++i)
        step *= 10;
    const qint64 raw = value.raw();
    const qint64 magnitude = raw < 0 ? -raw : raw;
    const qint64 rounded = (magnitude + step / 2) / step * step;
    return common::Currency::fromRaw(raw < 0 ? -rounded : rounded);
}

common::Currency CeilToWhole(common::Currency value)
{
    const qint64 scale = common::Currency::Scale;
    const qint64 raw = value.raw();
    qint64 whole = raw / scale;
    if (raw % scale > 0)
        ++whole;
    return common::Currency::fromRaw(whole * scale);
}

QString GetProgramVersionText(const QString& version)
{
    static const QRegularExpression re(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const auto m = re.match(version);
    if (!m.hasMatch())
        return QStringLiteral("(0.0.0)");
    return QStringLiteral("(%1.%2.%3)").arg(m.captured(1).toInt()).arg(m.captured(2).toInt()).arg(m.captured(3).toInt());
}

QString GetProgramVersionText()
{
    return GetProgramVersionText(QCoreApplication::applicationVersion());
}

}  // namespace daxel
