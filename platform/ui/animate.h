#pragma once
// The animation control: a short looping animation while a long search or copy runs. The
// program's own animations are drawn here and known by their resource names; the system's
// common animations other than the file search have no drawing, and starting one that has
// none fails as an animation file that cannot be opened would.

#include <QString>
#include <QWidget>

#include <stdexcept>

namespace ui {

class EAnimateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Animate : public QWidget {
    Q_OBJECT
public:
    // The system's common animations, in their order.
    enum class CommonAVI { None, FindFolder, FindFile, FindComputer, CopyFiles, CopyFile, RecycleFile, EmptyRecycle,
                           DeleteFile };
    static constexpr const char* FindFileResource = "IDAVI_FINDFILE";
    static constexpr const char* CannotOpen = "Cannot open AVI";
    static constexpr int FrameCount = 12;

    explicit Animate(QWidget* parent = nullptr);

    CommonAVI commonAVI() const { return common_; }
    void setCommonAVI(CommonAVI animation);
    QString resName() const { return resName_; }
    void setResName(const QString& name);

    bool active() const { return timer_ != 0; }
    // Starting an animation without a drawing throws EAnimateError with CannotOpen.
    void setActive(bool on);
    int frame() const { return frame_; }

    QSize sizeHint() const override { return {80, 50}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool drawable() const;

    CommonAVI common_ = CommonAVI::None;
    QString resName_;
    int timer_ = 0;
    int frame_ = 0;
};

}  // namespace ui
