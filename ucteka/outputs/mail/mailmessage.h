#pragma once
// One e-mail message as values: its recipients, the files it carries, subject and body,
// with the one-line texts that show them.

#include <QString>

#include <memory>
#include <vector>

namespace mail {

class TMailRecipient {
public:
    TMailRecipient(const QString& AAddress, const QString& AName) : FAddress(AAddress), FName(AName) {}
    const QString& Address() const { return FAddress; }
    const QString& Name() const { return FName; }
    void setAddress(const QString& v) { FAddress = v; }
    void setName(const QString& v) { FName = v; }

private:
    QString FAddress;
    QString FName;
};

class TMailRecipientList {
public:
    int Add(const QString& AAddress, const QString& AName);
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    TMailRecipient& operator[](int index) const { return *FList.at(size_t(index)); }
    QString FirstAddressFromList() const;
    QString FirstNameFromList() const;
    // "N1 <A1>;<A2>": each name trimmed and followed by a blank when it is not empty.
    QString AsText() const;

private:
    std::vector<std::unique_ptr<TMailRecipient>> FList;
};

class TAttachmentFile {
public:
    explicit TAttachmentFile(const QString& AFileName) : FFileName(AFileName) {}
    virtual ~TAttachmentFile() = default;
    const QString& FileName() const { return FFileName; }
    // A note shown after the name; none for a plain file.
    virtual QString FileInfo() const { return QString(); }
    virtual void OpenFile() {}

private:
    QString FFileName;
};

class TAttachmentFiles {
public:
    int Add(const QString& AFileName);
    int Add(std::unique_ptr<TAttachmentFile> AAttachmentFile);
    void Delete(int AIndex);
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    TAttachmentFile& operator[](int index) const { return *FList.at(size_t(index)); }
    // "'a.pdf' (info);'b''s.pdf'": names quoted as the class library quotes them.
    QString AsText() const;
    QString GetFirstAttachmentName() const;

private:
    std::vector<std::unique_ptr<TAttachmentFile>> FList;
};

class TMailMessage {
public:
    TAttachmentFiles& AttachmentFiles() { return FAttachmentFiles; }
    const TAttachmentFiles& AttachmentFiles() const { return FAttachmentFiles; }
    TMailRecipientList& Recipients() { return FRecipients; }
    const TMailRecipientList& Recipients() const { return FRecipients; }
    QString Body;
    QString Subject;

private:
    TAttachmentFiles FAttachmentFiles;
    TMailRecipientList FRecipients;
};

}  // namespace mail
