#pragma once
// The rights tree of the users-and-rights editor: filled from the template table, loaded
// with one user's stored rights and changed node by node, by branch, wholesale or by a role
// template. The working set (one record per node) is what the editor saves.

#include "ucteka/core/propernode.h"
#include "ucteka/core/typpravo.h"

#include "db/memdataset.h"

#include <QString>
#include <memory>
#include <vector>

namespace db { class Dataset; class Table; }
class RightDescriptions;
class UserRights;

// Which parts of the program are in use; branches of unused modules get no nodes.
struct RightsModules {
    bool singleEntry = false;
    bool doubleEntry = false;
    bool anyAccounting = false;
    bool invoicing = false;
    bool stock = false;
    bool logbook = false;
    bool czech = false;
};

class RightsTree {
public:
    explicit RightsTree(const RightDescriptions& descriptions);
    ~RightsTree();

    void setModules(const RightsModules& m) { modules_ = m; }

    void FillRightsTree(db::Table& pravaVzor);
    // Reads the stored values through RightValue; the rights table is filtered to the edited user.
    void LoadUserRightsIntoTree(UserRights& rights);
    void ApplyRoleTemplate(TTypPravo role);
    void DenyAllRights();
    void AllowAllRights();
    // action: -1 click, 0 deny, 1 allow, 2 view only; a click acts only on the state icon.
    void RightsTreeClick(int action, bool branch, bool onStateIcon = true);

    void SetRightsNodeState(const QString& branch, int state, int level, int index);
    void SetRightsBranch(const QString& branch, bool allow, int level, int index);
    TProperNode* RightsNodeByIndex(int index) const;
    TProperNode* RightsNodeByCode(const QString& code) const;
    bool IsRightsBranchInUse(const QString& branch, const QString& group, const QString& code) const;

    // Replaces the user's rows with the working set's granted rights, in one transaction.
    void SaveUserRights(db::Table& pravUziv, int userId);

    int count() const { return int(order_.size()); }
    void select(int index) { selected_ = index; }
    int selected() const { return selected_; }
    bool rightsChanged() const { return changed_; }
    void setRightsChanged(bool on) { changed_ = on; }
    db::MemDataset& workingSet() { return ws_; }

private:
    void clear();
    void reindex();
    void setNode(TProperNode& n, int stav, int enable, int icon);
    void writeRecord(const TProperNode& n);
    template <class F> void walkBranch(const QString& branch, F&& f);

    const RightDescriptions& descriptions_;
    RightsModules modules_;
    std::vector<std::unique_ptr<TProperNode>> nodes_;   // ownership, in creation order
    std::vector<TProperNode*> roots_;
    std::vector<TProperNode*> order_;                   // tree order: absolute index
    int selected_ = -1;
    bool changed_ = false;
    db::MemDataset ws_;
};
