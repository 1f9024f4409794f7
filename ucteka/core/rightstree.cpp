#include "ucteka/core/rightstree.h"

#include "ucteka/core/rightdescriptions.h"
#include "ucteka/core/userrights.h"

#include "db/database.h"
#include "db/table.h"

#include <functional>

namespace {

const QString kHlAgenda = QStringLiteral("HL_AGENDA");
const QString kHodnota = QStringLiteral("HODNOTA");
const QString kTvIndex = QStringLiteral("TV_INDEX");
const QString kTvLevel = QStringLiteral("TV_LEVEL");
const QString kTvEnable = QStringLiteral("TV_ENABLE");

}  // namespace

RightsTree::RightsTree(const RightDescriptions& descriptions) : descriptions_(descriptions)
{
    using db::FieldType;
    ws_.name = QStringLiteral("clDataSet");
    ws_.logChanges = false;
    ws_.fieldDefs().add(QStringLiteral("HL_AGENDA"), FieldType::String, 10);
    ws_.fieldDefs().add(QStringLiteral("Agenda"), FieldType::String, 10);
    ws_.fieldDefs().add(QStringLiteral("TYPPRAVO"), FieldType::String, 15);
    ws_.fieldDefs().add(QStringLiteral("HODNOTA"), FieldType::Integer);
    ws_.fieldDefs().add(QStringLiteral("TV_INDEX"), FieldType::SmallInt);
    ws_.fieldDefs().add(QStringLiteral("TV_LEVEL"), FieldType::SmallInt);
    ws_.fieldDefs().add(QStringLiteral("TV_ENABLE"), FieldType::Integer);
    ws_.fieldDefs().add(QStringLiteral("UROVEN"), FieldType::String, 5);
    ws_.fieldDefs().add(QStringLiteral("PREZERANIE"), FieldType::Boolean);
    ws_.indexDefs().add(QStringLiteral("AGINDEX"), QStringLiteral("HL_Agenda;TV_Index"));
    ws_.createDataSet();
    ws_.setIndexName(QStringLiteral("AGINDEX"));
}

RightsTree::~RightsTree() = default;

void RightsTree::clear()
{
    order_.clear();
    roots_.clear();
    nodes_.clear();
    selected_ = -1;
    ws_.emptyDataSet();
}

void RightsTree::reindex()
{
    order_.clear();
    std::function<void(TProperNode*, int)> visit = [&](TProperNode* n, int level) {
        n->Level = level;
        n->AbsoluteIndex = int(order_.size());
        order_.push_back(n);
        for (TProperNode* c : n->Children)
            visit(c, level + 1);
    };
    for (TProperNode* r : roots_)
        visit(r, 0);
}

bool RightsTree::IsRightsBranchInUse(const QString& branch, const QString& group, const QString& code) const
{
    const RightsModules& m = modules_;
    const QString b = branch.trimmed().toUpper();
    if (b == QLatin1String("PD")) return m.singleEntry;
    if (b == QLatin1String("UD")) return m.doubleEntry;
    if (b == QLatin1String("FV/FP")) {
        if (code.trimmed().compare(QLatin1String("F_RP"), Qt::CaseInsensitive) == 0)
            return m.invoicing && !m.anyAccounting && !m.stock && !m.logbook;
        return m.invoicing;
    }
    if (b == QLatin1String("PH/ZV") || b == QLatin1String("ZAPOC") || b == QLatin1String("MV/MD")) return m.anyAccounting;
    if (b == QLatin1String("BV/BP") || b == QLatin1String("POKL")) return m.anyAccounting || m.invoicing;
    if (b == QLatin1String("OV/OP")) return m.invoicing;
    if (b == QLatin1String("ZK")) return m.invoicing || m.stock;
    if (b == QLatin1String("NPOP")) return m.singleEntry && m.anyAccounting && m.czech;
    if (b == QLatin1String("KJ/KT")) return m.logbook;
    if (b == QLatin1String("SK/SP")) return m.stock;
    if (b == QLatin1String("AD") || b == QLatin1String("UDR")) return true;
    if (b == QLatin1String("ANL")) return m.invoicing || m.stock || m.anyAccounting;
    if (b == QLatin1String("NAST")) {
        const QString g = group.trimmed().toUpper();
        if (g == QLatin1String("UDPD")) return m.anyAccounting;
        if (g == QLatin1String("FPZ") || g == QLatin1String("PKN")) return m.invoicing;
        if (g == QLatin1String("KJ")) return m.logbook;
        if (g == QLatin1String("SK/SP")) return m.stock;
        return g == QLatin1String("AD") || g == QLatin1String("NAST");
    }
    return false;
}

TProperNode* RightsTree::RightsNodeByIndex(int index) const
{
    return index >= 0 && index < int(order_.size()) ? order_[size_t(index)] : nullptr;
}

TProperNode* RightsTree::RightsNodeByCode(const QString& code) const
{
    const QString c = code.trimmed();
    for (TProperNode* n : order_)
        if (n->TypPrava.compare(c, Qt::CaseInsensitive) == 0)
            return n;
    return nullptr;
}

void RightsTree::FillRightsTree(db::Table& pravaVzor)
{
    struct Closer {
        db::Table& t;
        ~Closer() { t.close(); }
    } closer{pravaVzor};
    if (!pravaVzor.active())
        pravaVzor.open();
    clear();
    pravaVzor.setIndexName(QStringLiteral("UROVENAG"));
    for (pravaVzor.first(); !pravaVzor.eof(); pravaVzor.next()) {
        const QString code = pravaVzor.fieldByName(QStringLiteral("TYPPRAVO")).asString().trimmed();
        const TPopisPrava* d = descriptions_.find(code);
        if (!d)
            continue;
        const QString hl = pravaVzor.fieldByName(QStringLiteral("HL_VETVA")).asString().trimmed();
        const QString group = pravaVzor.fieldByName(QStringLiteral("AGENDA")).asString().trimmed();
        if (!IsRightsBranchInUse(hl, group, code))
            continue;
        auto node = std::make_unique<TProperNode>();
        node->Text = d->Popis;
        node->Hl_Agenda = hl;
        node->TypAgendy = group;
        node->TypPrava = code;
        node->Uroven = pravaVzor.fieldByName(QStringLiteral("UROVEN")).asString().trimmed();
        node->Prezeranie = d->Prezeranie;
        node->Stav = 0;
        TProperNode* parent = nullptr;
        if (!node->Uroven.startsWith(QLatin1Char('A'))) {
            const QString up = pravaVzor.fieldByName(QStringLiteral("NADUROVEN")).asString().trimmed();
            for (const auto& n : nodes_)
                if (n->TypPrava.compare(up, Qt::CaseInsensitive) == 0) {
                    parent = n.get();
                    break;
                }
        }
        if (parent) {
            node->Enable = 0;
            node->StateIcon = 3;
            node->Parent = parent;
            parent->Children.push_back(node.get());
        } else {
            node->Enable = 1;
            node->StateIcon = 1;
            roots_.push_back(node.get());
        }
        nodes_.push_back(std::move(node));
    }
    reindex();
}

void RightsTree::LoadUserRightsIntoTree(UserRights& rights)
{
    const int start = selected_ >= 0 ? selected_ : 0;
    for (int i = start; i < int(order_.size()); ++i) {
        TProperNode& n = *order_[size_t(i)];
        const int v = rights.RightValue(n.TypPrava);
        if (v == 1)
            setNode(n, 1, 1, 2);
        else if (v == 2)
            setNode(n, 2, 1, 4);
        else if (n.Parent && n.Parent->Enable == 1 && n.Parent->Stav == 1)
            setNode(n, 0, 1, 1);
        ws_.append();
        ws_.fieldByName(kHlAgenda).setAsString(n.Hl_Agenda);
        ws_.fieldByName(QStringLiteral("Agenda")).setAsString(n.TypAgendy);
        ws_.fieldByName(QStringLiteral("TYPPRAVO")).setAsString(n.TypPrava);
        ws_.fieldByName(QStringLiteral("UROVEN")).setAsString(n.Uroven);
        ws_.fieldByName(kTvIndex).setAsInteger(n.AbsoluteIndex);
        ws_.fieldByName(kTvLevel).setAsInteger(n.Level);
        ws_.fieldByName(kHodnota).setAsInteger(n.Stav);
        ws_.fieldByName(kTvEnable).setAsInteger(n.Enable);
        ws_.fieldByName(QStringLiteral("PREZERANIE")).setAsBoolean(n.Prezeranie);
        ws_.post();
    }
}

void RightsTree::setNode(TProperNode& n, int stav, int enable, int icon)
{
    n.Stav = stav;
    n.Enable = enable;
    n.StateIcon = icon;
}

void RightsTree::writeRecord(const TProperNode& n)
{
    ws_.edit();
    ws_.fieldByName(kHodnota).setAsInteger(n.Stav);
    ws_.fieldByName(kTvEnable).setAsInteger(n.Enable);
    ws_.post();
}

template <class F>
void RightsTree::walkBranch(const QString& branch, F&& f)
{
    struct RangeGuard {
        db::MemDataset& ds;
        ~RangeGuard() { ds.cancelRange(); }
    } guard{ws_};
    ws_.setIndexName(QStringLiteral("AGINDEX"));
    ws_.setRange({db::Value(branch)}, {db::Value(branch)});
    for (ws_.first(); !ws_.eof(); ws_.next()) {
        TProperNode* n = RightsNodeByIndex(int(ws_.fieldByName(kTvIndex).asInteger()));
        if (!n)
            continue;
        if (!f(*n, int(ws_.fieldByName(kTvLevel).asInteger()), int(ws_.fieldByName(kHodnota).asInteger())))
            break;
    }
}

void RightsTree::SetRightsNodeState(const QString& branch, int state, int level, int index)
{
    walkBranch(branch, [&](TProperNode& n, int tl, int hodnota) {
        const int ti = n.AbsoluteIndex;
        if (ti < index) {
            // An allowed or denied node below a view-only one needs that one fully allowed.
            if (state != 2 && tl < level && hodnota == 2) {
                setNode(n, 1, 1, 2);
                writeRecord(n);
            }
            return true;
        }
        if (ti > index && level > 0 && tl <= level)
            return false;
        if (ti == index) {
            switch (state) {
            case 0: setNode(n, 0, 1, 1); break;
            case 1: setNode(n, 1, 1, 2); break;
            default: setNode(n, 2, 1, 4); break;
            }
        } else if (state == 1) {
            setNode(n, 1, 1, 2);
        } else if (state == 2 && n.Prezeranie) {
            setNode(n, 2, 1, 4);
        } else {
            setNode(n, 0, 0, 3);
        }
        writeRecord(n);
        return true;
    });
}

void RightsTree::SetRightsBranch(const QString& branch, bool allow, int level, int index)
{
    walkBranch(branch, [&](TProperNode& n, int tl, int) {
        const int ti = n.AbsoluteIndex;
        if (ti <= index)
            return true;
        if (level > 0 && tl <= level)
            return false;
        if (allow)
            setNode(n, 1, 1, 2);
        else if (tl == level + 1)
            setNode(n, 0, 1, 1);
        else
            setNode(n, 0, 0, 3);
        writeRecord(n);
        return true;
    });
}

void RightsTree::DenyAllRights()
{
    changed_ = true;
    for (ws_.first(); !ws_.eof(); ws_.next()) {
        TProperNode* n = RightsNodeByIndex(int(ws_.fieldByName(kTvIndex).asInteger()));
        if (!n)
            continue;
        if (n->Level == 0)
            setNode(*n, 0, 1, 1);
        else
            setNode(*n, 0, 0, 3);
        writeRecord(*n);
    }
}

void RightsTree::AllowAllRights()
{
    changed_ = true;
    for (ws_.first(); !ws_.eof(); ws_.next()) {
        TProperNode* n = RightsNodeByIndex(int(ws_.fieldByName(kTvIndex).asInteger()));
        if (!n)
            continue;
        setNode(*n, 1, 1, 2);
        writeRecord(*n);
    }
}

void RightsTree::ApplyRoleTemplate(TTypPravo role)
{
    if (role == pTypNo)
        return;
    changed_ = true;
    ws_.setIndexName(QStringLiteral("AGINDEX"));
    for (ws_.first(); !ws_.eof(); ws_.next()) {
        TProperNode* n = RightsNodeByIndex(int(ws_.fieldByName(kTvIndex).asInteger()));
        if (!n)
            continue;
        const int hodnota = int(ws_.fieldByName(kHodnota).asInteger());
        const int enable = int(ws_.fieldByName(kTvEnable).asInteger());
        const TPopisPrava* d = descriptions_.find(n->TypPrava);
        const bool inRole = role == pTypSpravca || (d && d->hasRole(role));
        if (inRole) {
            if (hodnota == 0) {
                setNode(*n, 1, 1, 2);
                writeRecord(*n);
            }
            continue;
        }
        if (hodnota == 2 || (hodnota == 0 && enable == 1))
            continue;
        if (!n->Parent || n->Parent->Stav != 0)
            setNode(*n, 0, 1, 1);
        else
            setNode(*n, 0, 0, 3);
        writeRecord(*n);
    }
}

void RightsTree::RightsTreeClick(int action, bool branch, bool onStateIcon)
{
    TProperNode* n = RightsNodeByIndex(selected_);
    if (!n)
        return;
    if (branch) {
        if ((action == 0 || action == 1) && n->StateIcon == 2) {
            changed_ = true;
            SetRightsBranch(n->Hl_Agenda, action == 1, n->Level, n->AbsoluteIndex);
        }
        return;
    }
    int state = action;
    if (action == -1) {
        if (!onStateIcon)
            return;
        changed_ = true;
        if (n->StateIcon == 3)
            return;
        if (n->StateIcon == 4)
            state = 1;
        else if (n->StateIcon == 2)
            state = 0;
        else
            state = n->Prezeranie ? 2 : 1;
    } else if (action == 0 || action == 1) {
        if (n->StateIcon == 3)
            return;
    } else if (action == 2) {
        if (!n->Prezeranie || n->StateIcon == 4)
            return;
    } else {
        return;
    }
    SetRightsNodeState(n->Hl_Agenda, state, n->Level, n->AbsoluteIndex);
    changed_ = true;
}

void RightsTree::SaveUserRights(db::Table& pravUziv, int userId)
{
    db::Database* database = pravUziv.database();
    const bool filtered = pravUziv.filtered();
    pravUziv.setFiltered(false);
    const bool own = database && !database->inTransaction();
    if (own)
        database->startTransaction();
    try {
        pravUziv.first();
        while (!pravUziv.eof()) {
            if (pravUziv.fieldByName(QStringLiteral("ID_UZIV")).asInteger() == userId)
                pravUziv.remove();
            else
                pravUziv.next();
        }
        for (ws_.first(); !ws_.eof(); ws_.next()) {
            const int v = int(ws_.fieldByName(kHodnota).asInteger());
            if (v == 0)
                continue;
            pravUziv.appendRecord({db::Value(userId), db::Value(ws_.fieldByName(QStringLiteral("TYPPRAVO")).asString()),
                                   db::Value(v)});
        }
        if (own)
            database->commit();
    } catch (...) {
        if (own)
            database->rollback();
        pravUziv.setFiltered(filtered);
        throw;
    }
    pravUziv.setFiltered(filtered);
    changed_ = false;
}
