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

class TEventManager {
public:
    static TEventManager& process();

    // The outputs of the open window by name (empty: none registered).
    void SetRootType(const QStringList& outputs);
    const QStringList& GetRootType() const { return rootType_; }
    bool hasRootType() const { return !rootType_.isEmpty(); }
    void SetType(int output) { type_ = output; }
    int type() const { return type_; }
    QString FEventType;

    // TRegisterEventList: the controls registered under a hook.
    void registerControl(const void* control, TEventHook hook);
    void removeControl(const void* control);
    bool isRegistered(const void* control) const;

    // Shows the manager for the hook; does nothing until the exchange feature installs it.
    void ShowEventHook(TEventHook hook);
    std::function<void(TEventHook)> showHook;

private:
    QStringList rootType_;
    int type_ = -1;
    std::vector<std::pair<const void*, TEventHook>> registered_;
};

// The QR code object in the report designer's palette, counted per window that offers it.
namespace TfrxQRCode {
void RegisterQrCode();
void UnregisterQrCode();
bool isRegistered();
}

}  // namespace outputs
