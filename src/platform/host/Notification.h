#pragma once
// Notifications the host broadcasts to every loaded module, and the documents they may carry.
#include <memory>
#include <string>
#include <utility>

class IServerDocument {
public:
    virtual ~IServerDocument() = default;
    // The document kind as the host names it ("PCB", "PCBLIB", "SCH", ...).
    virtual std::string GetKind() const = 0;
    virtual std::string GetFileName() const = 0;
    // Gives the document a new file name, under which it is saved from then on.
    virtual void SetFileName(const std::string& fileName) = 0;
    // Marks the document as changed (or as matching its file again), as the editor does after an edit.
    virtual void SetModified(bool modified) = 0;
    // Saves the document to the file of the path, which must be the document's own; False when it was
    // not saved.
    virtual bool DoSafeFileSave(const std::string& path) = 0;
    // Saves the document to its file in the format of the kind (empty: its own); False when it was not saved.
    virtual bool DoFileSave(const std::string& kind) = 0;
};

// What a document notification carries besides its code.
class IDataForDocumentNotification {
public:
    virtual ~IDataForDocumentNotification() = default;
    // The document the event is about; empty when there is none.
    virtual std::shared_ptr<IServerDocument> ServerDocument() const = 0;
};

class INotification {
public:
    virtual ~INotification() = default;
    virtual std::string GetNotificationType() const = 0;
    virtual int GetNotificationCode() const = 0;
    // Empty for notifications that carry no document.
    virtual std::shared_ptr<IDataForDocumentNotification> GetDocumentData() const = 0;
};

// The notification a module makes to broadcast: a type text, a code and optional document data.
class TBaseNotification : public INotification {
public:
    explicit TBaseNotification(std::string type, int code = 0,
                               std::shared_ptr<IDataForDocumentNotification> data = nullptr)
        : type_(std::move(type)), code_(code), data_(std::move(data)) {}

    std::string GetNotificationType() const override { return type_; }
    int GetNotificationCode() const override { return code_; }
    std::shared_ptr<IDataForDocumentNotification> GetDocumentData() const override { return data_; }

private:
    std::string type_;
    int code_;
    std::shared_ptr<IDataForDocumentNotification> data_;
};
