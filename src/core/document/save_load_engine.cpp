#include "core/document/save_load_engine.h"

#include "core/document/atomic_file.h"
#include "core/document/file_version.h"
#include "core/document/xml_file.h"
#include "core/taviro_error.h"
#include "core/text/text_helpers.h"

#include <algorithm>
#include <memory>

namespace taviro {

namespace {

[[noreturn]] void ThrowForFile(const std::string& fileName, const char* action,
                               const std::string& problem) {
    throw TaviroError("Berkas \"" + ShortPathText(fileName) + "\" " + action + ": " + problem +
                      ".");
}

} // namespace

void TSaveLoadEngine::AddData(TData& data) {
    DataList.push_back(&data);
    std::stable_sort(DataList.begin(), DataList.end(),
                     [](const TData* a, const TData* b) { return a->Priority < b->Priority; });
}

void TSaveLoadEngine::Load(Progress& progress) {
    std::vector<std::pair<TData*, std::unique_ptr<TData>>> loaded;
    std::string version;
    // One step for the parse, one per object read from it.
    progress.Stage("Membaca dokumen", static_cast<std::int64_t>(DataList.size()) + 1);
    try {
        std::vector<StreamedList> lists;
        for (TData* data : DataList) {
            std::unique_ptr<TData> fresh = data->CreateForLoad();
            if (fresh) {
                for (StreamedList& list : fresh->StreamedLists()) {
                    lists.push_back(std::move(list));
                }
                loaded.emplace_back(data, std::move(fresh));
            }
        }
        pugi::xml_document document;
        ParseXmlFile(FileName, document, lists);
        std::int64_t step = 1;
        progress.Step(step);
        const pugi::xml_node root = document.document_element();
        version = root.attribute("file_version").value();
        for (auto& [data, fresh] : loaded) {
            fresh->LoadFromXML(root, version);
            progress.Step(++step);
        }
        // Objects that take no part in loading still count as a step each.
        for (std::size_t rest = loaded.size(); rest < DataList.size(); ++rest) {
            progress.Step(++step);
        }
    } catch (const TaviroError& error) {
        ThrowForFile(FileName, "tidak dapat dibaca", error.what());
    } catch (const std::bad_alloc&) {
        ThrowForFile(FileName, "tidak dapat dibaca", "memori tidak cukup untuk membacanya");
    }
    // Everything was read: only now does the open document change.
    for (auto& [data, fresh] : loaded) {
        data->TakeLoaded(*fresh);
    }
    FileVersion = version;
}

void TSaveLoadEngine::Save() {
    Write(FileName, {});
    for (TData* data : DataList) {
        data->AfterSave();
    }
}

void TSaveLoadEngine::WriteCopy(const std::string& path, const StandIns& standIns) {
    Write(path, standIns);
}

void TSaveLoadEngine::Write(const std::string& path, const StandIns& standIns) {
    try {
        AtomicFile file(path);
        XmlWriter out([&file](std::string_view block) { file.Write(block); });
        out.Declaration();
        out.Open("TAVIRO", "file_version", CurrentFileVersion(Kind));
        for (TData* data : DataList) {
            const auto standIn =
                std::find_if(standIns.begin(), standIns.end(),
                             [data](const auto& pair) { return pair.first == data; });
            (standIn != standIns.end() ? *standIn->second : *data).SaveToXML(out);
        }
        out.Close("TAVIRO");
        out.Flush();
        file.Commit();
    } catch (const TaviroError& error) {
        ThrowForFile(path, "tidak dapat disimpan", error.what());
    } catch (const std::bad_alloc&) {
        ThrowForFile(path, "tidak dapat disimpan", "memori tidak cukup");
    }
}

} // namespace taviro
