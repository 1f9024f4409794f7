#pragma once
// The least of the event manager and the report designer's object palette that the outputs
// window talks to: the "to file" hook with its registered controls, the root type of the
// open window's outputs and the current event type. The event actions themselves come with
// the data-exchange feature, which installs its manager window through showHook.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace outputs {

enum class TEventHook { ehDoSuboru };

class TEventManagerForm {
public:
    static TEventManagerForm& process();

    // The outputs of the open window by name (empty: none registered); clears the event type.
    void SetRootType(const QStringList& outputs);
    const QStringList& GetRootType() const { return rootType_; }
    bool hasRootType() const { return !rootType_.isEmpty(); }
    void SetType(int output) { type_ = output; }
    int type() const { return type_; }
    QString FEventType;

    // Shows the manager for the hook; does nothing until the exchange feature installs it.
    void ShowEventHook(TEventHook hook);
    std::function<void(TEventHook)> showHook;

private:
    QStringList rootType_;
    int type_ = -1;
};

// The controls registered under a hook.
class TRegisterEventList {
public:
    static TRegisterEventList& process();
    void Add(const void* control, TEventHook hook);
    void Remove(const void* control);
    bool contains(const void* control) const;

private:
    std::vector<std::pair<const void*, TEventHook>> registered_;
};

// The QR code object in the report designer's palette, counted per window that offers it.
namespace TfrxQRCode {
void RegisterQrCode();
void UnregisterQrCode();
bool isRegistered();
}

}  // namespace outputs
