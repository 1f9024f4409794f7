#include "choicememory.h"

namespace outputs {

QString OutputsChoice::stateText() const
{
    return QString(QChar(char16_t(std::max(0, index)))) + (allNumbers ? QLatin1Char('1') : QLatin1Char('0'))
        + QChar(char16_t(std::max(0, copies))) + filter;
}

OutputsChoice OutputsChoice::fromStateText(const QString& text)
{
    OutputsChoice c;
    c.index = text.size() > 0 ? text[0].unicode() : 0;
    c.allNumbers = text.size() <= 1 || text[1] != QLatin1Char('0');
    c.copies = text.size() > 2 ? text[2].unicode() : 0;
    c.filter = text.mid(3);
    return c;
}

ChoiceMemory& ChoiceMemory::process()
{
    static ChoiceMemory memory;
    return memory;
}

OutputsChoice ChoiceMemory::lookup(const QString& prefix)
{
    if (!states_.contains(prefix))
        states_.insert(prefix, OutputsChoice{}.stateText());
    return OutputsChoice::fromStateText(states_.value(prefix));
}

void ChoiceMemory::store(const QString& prefix, const OutputsChoice& choice)
{
    states_.insert(prefix, choice.stateText());
}

void ChoiceMemory::clear()
{
    states_.clear();
    userLayoutMode = false;
    lastUserLayout = -1;
    windowSize = {};
}

}  // namespace outputs
