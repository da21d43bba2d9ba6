#pragma once

#include "core/signal.h"

#include <functional>
#include <string>
#include <string_view>

namespace taviro {

class Session;
class UserInterface;

// What happens to the open document, told by the main menu and by the raw data editor to whoever
// keeps the document's lock and its recovery copies. Unconnected hooks allow everything.
struct DocumentEvents {
    // Before a document is opened: false refuses it.
    Hook<bool(const std::string& path)> MayOpen;
    // Before "Simpan" writes the document under its own name: false refuses.
    Hook<bool()> MaySaveUnderItsName;
    // Another document is open now: opened, or new.
    Signal<> Replaced;
    // The document was saved completely under the session's FileName.
    Signal<> Saved;
    // The user threw the unsaved changes away.
    Signal<> Discarded;
    // One edit of the raw data.
    Signal<> Edited;
};

// The document commands that both the main menu and the raw data editor offer.

// Before a command discards a changed document: the save-first question. Yes saves with save,
// No discards (and tells events), Cancel stops. false when the command is to stop, which a Yes
// whose file dialog was cancelled does too, since nothing was saved. A failed save throws.
bool SaveFirstIfChanged(Session& session, UserInterface& ui, DocumentEvents& events,
                        const std::function<void()>& save);

// "Simpan": saves the document under its name; an unnamed document asks for one first, and
// nothing happens when that is cancelled or events refuse it. beforeSave runs once the save is
// going ahead. true when it saved (and events were told).
bool SaveUnderItsName(Session& session, UserInterface& ui, DocumentEvents& events,
                      const std::function<void()>& beforeSave = {});

// The file-name part of a path, after its last '/' or '\'.
std::string_view FileNamePart(std::string_view path);

} // namespace taviro
