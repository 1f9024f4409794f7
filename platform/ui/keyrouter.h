#pragma once
// The one place keys are routed before controls see them: Enter moves on to the next
// control in the edit controls that list data (when the user's setting is on), F4 opens
// the chooser of a picker field, and further keys (help, swallowed Tab) are handlers the
// program adds. An event filter on the application.

#include <QKeyCombination>
#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace ui {

class KeyRouter : public QObject {
    Q_OBJECT
public:
    explicit KeyRouter(QObject* parent = nullptr);
    ~KeyRouter() override;

    void install();     // on the running application
    void uninstall();

    // The user's "Enter moves to the next field" setting.
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    bool enterAsTab() const { return enterAsTab_; }
    // Enter moves on only while this holds (the main program: an agenda window is open).
    void setEnterCondition(std::function<bool()> condition) { enterCondition_ = std::move(condition); }
    // Which focused controls Enter moves on from; isDefaultEnterTarget unless set.
    void setEnterTargets(std::function<bool(QWidget*)> targets) { enterTargets_ = std::move(targets); }
    // Plain and data-aware edits, numeric edits, check boxes, data-aware combo boxes whose
    // list is closed, look-up combo boxes and grids that allow editing; not memos, buttons
    // or plain combo boxes, where Enter means something of its own.
    static bool isDefaultEnterTarget(QWidget* w);

    // A key handled for the focused control; the handler returns true when it used the key.
    // F4 opens the focused picker field's chooser unless replaced.
    using Handler = std::function<bool(QWidget* focus)>;
    void setKeyHandler(QKeyCombination key, Handler handler);
    void removeKeyHandler(QKeyCombination key);

    static bool openPicker(QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enterAsTab_ = false;
    std::function<bool()> enterCondition_;
    std::function<bool(QWidget*)> enterTargets_;
    std::map<int, Handler> handlers_;   // by QKeyCombination::toCombined()
    bool installed_ = false;
};

}  // namespace ui
