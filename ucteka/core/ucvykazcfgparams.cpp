#include "ucteka/core/ucvykazcfgparams.h"

#include "common/booleancfgitem.h"
#include "common/currencycfgitem.h"
#include "common/datecfgitem.h"
#include "common/editmask.h"
#include "common/integercfgitem.h"
#include "common/stringcfgitem.h"
#include "db/field.h"
#include "db/memdataset.h"

#include <cmath>

namespace core {

using namespace common;

TUcVykazCfgParams::~TUcVykazCfgParams() = default;

void TUcVykazCfgParams::LoadCfg(qint32 idr)
{
    vykazCfg_->setUserID(idr);
    vykazCfg_->LoadCfgFromDatabase();
}

void TUcVykazCfgParams::SaveToDataSet(db::MemDataset& ddc)
{
    TCfgStore& s = *vykazCfg_;
    ddc.close();
    ddc.fieldDefs().clear();
    for (int i = 0; i < s.ItemCount(); ++i) {
        TCfgItem* it = s.Item(i);
        if (auto* c = dynamic_cast<TCurrencyCfgItem*>(it))
            ddc.fieldDefs().add(it->Ident(), db::FieldType::Float, 0, 4, c->MaxLength());
        else if (auto* t = dynamic_cast<TStringCfgItem*>(it))
            ddc.fieldDefs().add(it->Ident(), db::FieldType::String, t->MaxLength());
        else if (dynamic_cast<TIntegerCfgItem*>(it))
            ddc.fieldDefs().add(it->Ident(), db::FieldType::Float, 0, 0, 12);
        else if (dynamic_cast<TDateCfgItem*>(it))
            ddc.fieldDefs().add(it->Ident(), db::FieldType::Date);
        else if (dynamic_cast<TBooleanCfgItem*>(it))
            ddc.fieldDefs().add(it->Ident(), db::FieldType::Float, 0, 0, 1);
    }
    ddc.createDataSet();
    ddc.logChanges = false;
    ddc.append();
    for (int i = 0; i < s.ItemCount(); ++i) {
        TCfgItem* it = s.Item(i);
        db::Field* f = ddc.findField(it->Ident());
        if (!f)
            continue;
        if (auto* c = dynamic_cast<TCurrencyCfgItem*>(it)) {
            f->setAsFloat(double(c->Value().ToExtended()));
        } else if (auto* t = dynamic_cast<TStringCfgItem*>(it)) {
            f->setAsString(t->Value());
        } else if (auto* n = dynamic_cast<TIntegerCfgItem*>(it)) {
            f->setAsFloat(n->Value());
        } else if (auto* d = dynamic_cast<TDateCfgItem*>(it)) {
            f->setAsDate(d->Value());
            f->editMask = EditMask::dateEditMask();
            f->displayWidth = 10;
        } else if (auto* b = dynamic_cast<TBooleanCfgItem*>(it)) {
            f->setAsFloat(b->Value() ? 1 : 0);
        }
    }
}

void TUcVykazCfgParams::GetFromDataSet(db::Dataset& ddc)
{
    TCfgStore& s = *vykazCfg_;
    for (int i = 0; i < s.ItemCount(); ++i) {
        TCfgItem* it = s.Item(i);
        db::Field* f = ddc.findField(it->Ident());
        if (!f)
            continue;
        if (auto* c = dynamic_cast<TCurrencyCfgItem*>(it)) {
            c->setValue(Currency::FromDouble(f->asFloat()));
        } else if (auto* t = dynamic_cast<TStringCfgItem*>(it)) {
            t->setValue(f->asString());
        } else if (dynamic_cast<TIntegerCfgItem*>(it)) {
            // Through the text, so a number beyond the item's range is refused, not wrapped.
            it->setText(QString::number(std::llround(f->asFloat())));
        } else if (auto* d = dynamic_cast<TDateCfgItem*>(it)) {
            d->setValue(f->asDate());
        } else if (auto* b = dynamic_cast<TBooleanCfgItem*>(it)) {
            b->setValue(f->asFloat() != 0);
        }
    }
}

void TUcVykazCfgParams::ClearValues()
{
    TCfgStore& s = *vykazCfg_;
    for (int i = 0; i < s.ItemCount(); ++i) {
        TCfgItem* it = s.Item(i);
        if (auto* c = dynamic_cast<TCurrencyCfgItem*>(it))
            c->setValue(Currency());
        else if (auto* n = dynamic_cast<TIntegerCfgItem*>(it))
            n->setValue(0);
    }
}

}  // namespace core
