#pragma once

#include "core/document/document_lock.h"
#include "core/document/recovery_store.h"
#include "core/signal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taviro {

class Session;
class TDataMentah;
class UserInterface;
struct DocumentEvents;

// Keeps the open document's work safe: a recovery copy while it has unsaved changes (every
// EditsPerCopy edits and at every tick of the program's timer), removed once the changes are
// saved or thrown away; the recovery question for the copies of programs that ended without
// saving; and the document's lock, with the read-only mode of a document that another program
// has open.
class DocumentSafety {
public:
    static constexpr int EditsPerCopy = 200;
    // How often the program's timer ticks.
    static constexpr int TickSeconds = 120;

    static constexpr std::string_view ReadOnlyMessage =
        "Dokumen ini dibuka hanya untuk dibaca, karena sedang dibuka di Taviro lain.\n"
        "Simpanlah dengan nama lain melalui \"Simpan dg Nama Lain\".";

    // An empty recoveryFolder writes no copies.
    DocumentSafety(Session& session, UserInterface& ui, std::string recoveryFolder,
                   ProcessIdentity self = ProcessIdentity::Current());
    DocumentSafety(const DocumentSafety&) = delete;
    DocumentSafety& operator=(const DocumentSafety&) = delete;

    // Listens to the events of a window that works on the document.
    [[nodiscard]] std::vector<Connection> Watch(DocumentEvents& events);

    // Where the newest raw data is while it is edited (the editor's grid); without it the copy is
    // the session's raw data.
    std::function<void(TDataMentah&)> FillRawData;

    bool IsReadOnly() const { return readOnly_; }
    bool HoldsLock() const { return lock_.IsHeld(); }
    // This program's recovery copy of the open document exists.
    bool HasCopy() const { return hasCopy_; }
    const std::string& CopyId() const { return copyId_; }
    int EditsSinceCopy() const { return edits_; }

    // The program's timer: a copy when the document has unsaved changes.
    void Tick();
    // Writes the copy now when the document has unsaved changes. A failure costs only the copy.
    void WriteCopy();

    // Asks about every copy left by a program of this kind that ended without saving, newest
    // first, until one is restored; true when the session's document is a restored one. restored
    // runs right after the restoring, so that the windows show the document before its first
    // copy is taken from them.
    bool OfferRecovery(const std::function<void()>& restored = {});

    // The answers to the windows' events.
    bool MayOpen(const std::string& path);
    bool MaySaveUnderItsName();
    void Replaced();
    void Saved();
    void Discarded();
    void Edited();

private:
    void RemoveCopy();
    // Locks the document at the path; false when another program holds it.
    bool Lock(DocumentLock& lock, const std::string& path);

    Session& session_;
    UserInterface& ui_;
    std::optional<RecoveryStore> store_;
    ProcessIdentity self_;
    std::string copyId_;
    bool hasCopy_ = false;
    int edits_ = 0;
    DocumentLock lock_;
    bool readOnly_ = false;
    // What MayOpen decided for the document about to be opened, taken over when it is.
    struct Pending {
        std::string Path;
        DocumentLock Lock;
        bool ReadOnly = false;
    };
    std::optional<Pending> pending_;
};

} // namespace taviro
