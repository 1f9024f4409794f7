#pragma once
// One node of the rights tree, with the state it shows. The editor's tree view draws these;
// keeping them free of widgets lets the tree's rules run and be tested without a screen.

#include <QString>
#include <vector>

class TProperNode {
public:
    QString Text;
    QString Hl_Agenda;   // main branch
    QString TypAgendy;   // group
    QString TypPrava;    // right code
    QString Uroven;
    int Stav = 0;        // 0 denied, 1 allowed, 2 view only
    int Enable = 1;      // 0: the parent is not allowed, the node cannot change
    bool Prezeranie = false;
    int StateIcon = 1;   // 1 denied, 2 allowed, 3 inactive, 4 view only

    TProperNode* Parent = nullptr;
    std::vector<TProperNode*> Children;
    int AbsoluteIndex = -1;
    int Level = 0;
};
