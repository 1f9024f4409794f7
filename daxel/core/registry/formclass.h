#pragma once
// A form class as the registry knows it: its name, the class it derives from and, once its
// unit is built, the factory that makes its window. C++ has no class references, so each
// form class is one such descriptor and "is-a" walks the chain of bases.

#include <QString>

class QObject;

namespace daxel {

struct FormContext;  // what a form window is created with (owner, data connection, store)

enum class FormEngine { None, Drawn, Designed };

struct FormClass {
    using Factory = QObject* (*)(FormContext& context);

    QString name;
    const FormClass* base = nullptr;
    FormEngine engine = FormEngine::None;
    Factory factory = nullptr;   // set by the form's unit; none: the form is not available

    // True when this class is `other` or derives from it.
    bool inheritsFrom(const FormClass* other) const
    {
        for (const FormClass* c = this; c; c = c->base)
            if (c == other)
                return true;
        return false;
    }
};

}  // namespace daxel
