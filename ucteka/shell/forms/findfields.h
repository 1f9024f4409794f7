#pragma once
// The fields of one search criterion; the first decides the type check and the index search.

#include "findfield.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace shell {

class TFindFields {
public:
    // Takes ownership of the fields.
    TFindFields(std::initializer_list<TFindField*> fields) : TFindFields(0, fields) {}
    TFindFields(int tag, std::initializer_list<TFindField*> fields) : FTag(tag)
    {
        for (TFindField* f : fields)
            fields_.emplace_back(f);
    }

    int FTag = 0;   // the criterion's number for the agenda's own use

    int count() const { return int(fields_.size()); }
    TFindField& at(int i) const { return *fields_.at(size_t(i)); }
    TFindField* first() const { return fields_.empty() ? nullptr : fields_.front().get(); }

private:
    std::vector<std::unique_ptr<TFindField>> fields_;
};

}  // namespace shell
