#pragma once
// Per-card figures that the stock code gathers while it walks movements and reservations,
// kept under a text key with the last hit remembered, since the same card is asked for
// many times in a row.

#include <QString>
#include <functional>
#include <vector>

struct TRKarObj {
    double cisKarta = 0;
    QString scisKar;
    qint32 cisSklad = 0;
    qint32 idKarta = 0;
    double pocet = 0;
    double pocetRez = 0;
    double pocetObj = 0;
    double pocetVybavit = 0;
    double pocetVybavene = 0;
    qint32 idZdroj = 0;
    QString doklad;
};

using PRKarObj = TRKarObj*;

// The stock-state result the stock code reports through a TCallbackMethod; its own
// operations belong to the stock data module.
class ISkkarSta {
public:
    virtual ~ISkkarSta() = default;
};

using TCallbackMethod = std::function<void(ISkkarSta* rez, bool apply)>;

// Sorted keys (compared without case, a repeated key ignored), each with a card the caller owns.
class TKarObjList {
public:
    TKarObjList();

    int count() const { return int(items_.size()); }
    QString key(int index) const { return items_.at(size_t(index)).first; }

    bool ContainsKey(const QString& key, int& index);
    bool ContainsKey(const QString& key) { int i; return ContainsKey(key, i); }
    PRKarObj ValueOf(const QString& key);
    void AddOrSet(const QString& key, PRKarObj obj);

    void ResetCursor() { FCursor = -1; }
    bool MoveNext();
    PRKarObj Current() const;

    void Clear();

    // How many key searches ran: the remembered hit is there to keep this low.
    int searchCount() const { return searches_; }

private:
    bool find(const QString& key, int& index) const;   // binary search; index is the insert point when absent

    std::vector<std::pair<QString, PRKarObj>> items_;
    QString FLastFindStr;
    int FLastFindIndex = -1;
    int FCursor = -1;
    int searches_ = 0;
};
