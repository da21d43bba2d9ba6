#include "views/document_safety.h"

#include "core/session.h"
#include "core/taviro_error.h"
#include "views/document_commands.h"
#include "views/pemulihan.h"
#include "views/user_interface.h"

#include <utility>

namespace taviro {

DocumentSafety::DocumentSafety(Session& session, UserInterface& ui, std::string recoveryFolder,
                               ProcessIdentity self)
    : session_(session), ui_(ui), self_(std::move(self)), lock_(self_) {
    if (!recoveryFolder.empty()) {
        store_.emplace(std::move(recoveryFolder), self_);
    }
    // One copy per program at a time: one document is open at a time.
    copyId_ = store_ ? store_->NewId() : std::string();
}

std::vector<Connection> DocumentSafety::Watch(DocumentEvents& events) {
    std::vector<Connection> connections;
    connections.push_back(
        events.MayOpen.Connect([this](const std::string& path) { return MayOpen(path); }));
    connections.push_back(
        events.MaySaveUnderItsName.Connect([this] { return MaySaveUnderItsName(); }));
    connections.push_back(events.Replaced.Connect([this] { Replaced(); }));
    connections.push_back(events.Saved.Connect([this] { Saved(); }));
    connections.push_back(events.Discarded.Connect([this] { Discarded(); }));
    connections.push_back(events.Edited.Connect([this] { Edited(); }));
    return connections;
}

void DocumentSafety::Tick() {
    WriteCopy();
}

void DocumentSafety::WriteCopy() {
    edits_ = 0;
    if (!store_ || !session_.DataMentah().IsChanged) {
        return;
    }
    TDataMentah rawData = session_.DataMentah();
    if (FillRawData) {
        FillRawData(rawData);
    }
    try {
        store_->Write(session_, copyId_, &rawData);
        hasCopy_ = true;
    } catch (const TaviroError&) {
        // The typing goes on; the next edits or the next tick try again.
    }
}

void DocumentSafety::RemoveCopy() {
    edits_ = 0;
    if (store_ && hasCopy_) {
        store_->Remove(copyId_);
    }
    hasCopy_ = false;
}

bool DocumentSafety::OfferRecovery(const std::function<void()>& restored) {
    if (!store_) {
        return false;
    }
    store_->RemoveLeftovers();
    for (const RecoveryCopy& copy : store_->Orphans(session_.Kind())) {
        const TFPemulihan dialog(copy);
        if (ui_.AskRecovery(dialog) == UserInterface::RecoveryAnswer::Buang) {
            store_->Remove(copy.Id);
            continue;
        }
        try {
            store_->Restore(session_, copy);
        } catch (const TaviroError& error) {
            ui_.ShowError(error.what());
            continue;
        }
        if (restored) {
            restored();
        }
        // From now on the copy is this program's own: written over by the next copy, removed
        // by a save.
        store_->Remove(copy.Id);
        pending_.reset();
        const bool unnamed = FileNamePart(copy.DocumentPath) == UnnamedDocument(session_.Kind());
        readOnly_ = !unnamed && !Lock(lock_, copy.DocumentPath);
        if (readOnly_) {
            ui_.ShowMessage(std::string(ReadOnlyMessage));
        }
        WriteCopy();
        return true;
    }
    return false;
}

bool DocumentSafety::Lock(DocumentLock& lock, const std::string& path) {
    return lock.Acquire(path) != DocumentLock::Result::Held;
}

bool DocumentSafety::MayOpen(const std::string& path) {
    Pending pending{path, DocumentLock(self_), false};
    if (!Lock(pending.Lock, path)) {
        const LockHolder holder = pending.Lock.Holder().value_or(LockHolder{});
        const std::string question =
            "Dokumen \"" + std::string(FileNamePart(path)) +
            "\" sedang dibuka di Taviro lain (komputer " + holder.Process.Host + ", proses " +
            std::to_string(holder.Process.Pid) + ", sejak " + LocalTimeText(holder.Time) +
            ").\nBuka dokumen ini hanya untuk dibaca?";
        if (!ui_.AskYesNo(question)) {
            pending_.reset();
            return false;
        }
        pending.ReadOnly = true;
    }
    pending_ = std::move(pending);
    return true;
}

bool DocumentSafety::MaySaveUnderItsName() {
    if (readOnly_) {
        ui_.ShowError(std::string(ReadOnlyMessage));
        return false;
    }
    return true;
}

void DocumentSafety::Replaced() {
    RemoveCopy();
    // A new document, or one whose opening was not asked for (a failed one), holds no lock.
    if (pending_ && pending_->Path == session_.Global().FileName) {
        lock_ = std::move(pending_->Lock);
        readOnly_ = pending_->ReadOnly;
    } else {
        lock_.Release();
        readOnly_ = false;
    }
    pending_.reset();
}

void DocumentSafety::Saved() {
    RemoveCopy();
    // Saved under another name: the lock follows the document to it.
    readOnly_ = false;
    const std::string& path = session_.Global().FileName;
    if (DocumentLock::ReadHolder(path).value_or(LockHolder{}).Process != self_) {
        Lock(lock_, path);
    }
}

void DocumentSafety::Discarded() {
    RemoveCopy();
}

void DocumentSafety::Edited() {
    if (++edits_ >= EditsPerCopy) {
        WriteCopy();
    }
}

} // namespace taviro
