#include "views/document_commands.h"

#include "core/session.h"
#include "views/user_interface.h"

#include <optional>
#include <string>

namespace taviro {

bool SaveFirstIfChanged(Session& session, UserInterface& ui, DocumentEvents& events,
                        const std::function<void()>& save) {
    if (!session.DataMentah().IsChanged) {
        return true;
    }
    switch (ui.AskSaveFirst()) {
    case UserInterface::SaveAnswer::Yes:
        save();
        // A cancelled file dialog saved nothing: going on would throw the changes away.
        return !session.DataMentah().IsChanged;
    case UserInterface::SaveAnswer::No:
        events.Discarded();
        return true;
    case UserInterface::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool SaveUnderItsName(Session& session, UserInterface& ui, DocumentEvents& events,
                      const std::function<void()>& beforeSave) {
    if (events.MaySaveUnderItsName.IsConnected() && !events.MaySaveUnderItsName()) {
        return false;
    }
    std::string path = session.Global().FileName;
    if (FileNamePart(path) == UnnamedDocument(session.Kind())) {
        std::optional<std::string> chosen = ui.ChooseFileToSave(path);
        if (!chosen) {
            return false;
        }
        path = std::move(*chosen);
    }
    if (beforeSave) {
        beforeSave();
    }
    session.SaveDocument(path);
    events.Saved();
    return true;
}

std::string_view FileNamePart(std::string_view path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

} // namespace taviro
