#pragma once

#include <functional>
#include <string_view>

namespace taviro {

class Session;
class UserInterface;

// The document commands that both the main menu and the raw data editor offer.

// Before a command discards a changed document: the save-first question. Yes saves with save,
// No discards, Cancel stops. false when the command is to stop, which a Yes whose file dialog
// was cancelled does too, since nothing was saved. A failed save throws.
bool SaveFirstIfChanged(Session& session, UserInterface& ui, const std::function<void()>& save);

// "Simpan": saves the document under its name; an unnamed document asks for one first, and
// nothing happens when that is cancelled. beforeSave runs once the save is going ahead. true
// when it saved.
bool SaveUnderItsName(Session& session, UserInterface& ui,
                      const std::function<void()>& beforeSave = {});

// The file-name part of a path, after its last '/' or '\'.
std::string_view FileNamePart(std::string_view path);

} // namespace taviro
