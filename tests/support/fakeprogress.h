#pragma once
// The progress service for tests: records what the operation reports and lets the test
// play the interrupt button.

#include "platform/ui/iprogress.h"

#include <QString>

namespace testsupport {

class FakeProgress : public ui::IProgress {
public:
    // interrupted() answers this from now on.
    void setInterrupted(bool interrupted) { interrupted_ = interrupted; }
    // interrupted() turns true once the position reaches `position`.
    void interruptAt(int position) { interruptAt_ = position; }

    void begin(int total, const QString& text, const ui::ProgressOptions& options = {}) override;
    void setText(const QString& text) override { text_ = text; }
    void setTotal(int total) override { total_ = total; }
    void setDocument(const QString& document) override { document_ = document; }
    void setAmount(const QString& amount) override { amount_ = amount; }
    void setPosition(int done) override;
    int position() const override { return position_; }
    bool interrupted() const override;
    void end() override;

    bool running() const { return running_; }
    int begins() const { return begins_; }
    int ends() const { return ends_; }
    int total() const { return total_; }
    const QString& text() const { return text_; }
    const QString& document() const { return document_; }
    const QString& amount() const { return amount_; }
    const ui::ProgressOptions& options() const { return options_; }

private:
    bool running_ = false;
    bool interrupted_ = false;
    int interruptAt_ = -1;
    int begins_ = 0;
    int ends_ = 0;
    int total_ = 0;
    int position_ = 0;
    QString text_;
    QString document_;
    QString amount_;
    ui::ProgressOptions options_;
};

}  // namespace testsupport
