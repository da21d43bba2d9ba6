#include "core/document/recovery_store.h"

#include "core/document/atomic_file.h"
#include "core/document/data_mentah.h"
#include "core/session.h"
#include "core/taviro_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace taviro {

namespace {

constexpr std::string_view DescriptionExtension = ".pemulihan";

std::string_view KindName(AnalyzerKind kind) {
    return kind == AnalyzerKind::PilihanGanda ? "pilihan-ganda" : "uraian";
}

std::optional<RecoveryCopy> ReadDescription(const std::filesystem::path& path) {
    std::ifstream in(path);
    const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
    if (!description.is_object()) {
        return std::nullopt;
    }
    try {
        RecoveryCopy copy;
        copy.Id = path.stem().string();
        copy.DocumentPath = description.at("dokumen").get<std::string>();
        const std::string kind = description.at("jenis").get<std::string>();
        if (kind != KindName(AnalyzerKind::PilihanGanda) &&
            kind != KindName(AnalyzerKind::Uraian)) {
            return std::nullopt;
        }
        copy.Kind = kind == KindName(AnalyzerKind::Uraian) ? AnalyzerKind::Uraian
                                                           : AnalyzerKind::PilihanGanda;
        copy.Time = description.at("waktu").get<std::int64_t>();
        copy.Writer.Host = description.at("komputer").get<std::string>();
        copy.Writer.Pid = description.at("proses").get<long>();
        return copy;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace

Environment SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

std::string RecoveryFolder(const Environment& environment) {
    const auto absolute = [](const std::optional<std::string>& value) {
        return value && !value->empty() && value->front() == '/';
    };
    std::filesystem::path state;
    if (const auto stateHome = environment("XDG_STATE_HOME"); absolute(stateHome)) {
        state = *stateHome;
    } else if (const auto home = environment("HOME"); absolute(home)) {
        state = std::filesystem::path(*home) / ".local" / "state";
    } else {
        return {};
    }
    return (state / "taviro" / "pemulihan").string();
}

RecoveryStore::RecoveryStore(std::string folder, ProcessIdentity self)
    : folder_(std::move(folder)), self_(std::move(self)) {}

std::string RecoveryStore::CopyPath(const std::string& id, AnalyzerKind kind) const {
    return (std::filesystem::path(folder_) / (id + std::string(DocumentExtension(kind)))).string();
}

std::string RecoveryStore::DescriptionPath(const std::string& id) const {
    return (std::filesystem::path(folder_) / (id + std::string(DescriptionExtension))).string();
}

namespace {

std::string IdHost(std::string host) {
    for (char& c : host) {
        if (c == '.' || c == '/') {
            c = '_';
        }
    }
    return host;
}

} // namespace

std::string RecoveryStore::NewId() const {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return IdHost(self_.Host) + "-" + std::to_string(self_.Pid) + "-" + std::to_string(now);
}

void RecoveryStore::RemoveLeftovers() const {
    const std::string host = IdHost(self_.Host) + "-";
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        // "." + host + "-" + pid + "-" + milliseconds + "." ...
        if (!name.starts_with("." + host)) {
            continue;
        }
        const std::string rest = name.substr(1 + host.size());
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 ||
            rest.find_first_not_of("0123456789") != dash) {
            continue;
        }
        const long pid = std::stol(rest.substr(0, dash));
        if (pid != self_.Pid && !ProcessIsAlive(pid)) {
            leftovers.push_back(entry.path());
        }
    }
    for (const auto& path : leftovers) {
        std::filesystem::remove(path, error);
    }
}

RecoveryCopy RecoveryStore::Write(Session& session, const std::string& id,
                                  const TDataMentah* rawData) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw TaviroError("Folder pemulihan \"" + folder_ +
                          "\" tidak dapat dibuat: " + SystemProblem(error.value()) + ".");
    }
    RecoveryCopy copy;
    copy.Id = id;
    copy.CopyPath = CopyPath(id, session.Kind());
    copy.DocumentPath = session.Global().FileName;
    copy.Kind = session.Kind();
    copy.Time = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    copy.Writer = self_;

    // The raw data's writing numbers unnumbered subjects in memory: a copy keeps that away from
    // the open document.
    TDataMentah rawCopy = rawData != nullptr ? *rawData : session.DataMentah();
    session.dmSave().Engine.WriteCopy(copy.CopyPath, {{&session.DataMentah(), &rawCopy}});

    const nlohmann::json description = {
        {"dokumen", copy.DocumentPath}, {"jenis", KindName(copy.Kind)}, {"waktu", copy.Time},
        {"komputer", copy.Writer.Host}, {"proses", copy.Writer.Pid},
    };
    try {
        AtomicFile file(DescriptionPath(id));
        file.Write(description.dump(1) + "\n");
        file.Commit();
    } catch (const TaviroError& failure) {
        throw TaviroError("Keterangan salinan pemulihan tidak dapat disimpan: " +
                          std::string(failure.what()) + ".");
    }
    return copy;
}

std::vector<RecoveryCopy> RecoveryStore::List(AnalyzerKind kind) const {
    std::vector<RecoveryCopy> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() != DescriptionExtension) {
            continue;
        }
        std::optional<RecoveryCopy> copy = ReadDescription(entry.path());
        if (!copy || copy->Kind != kind) {
            continue;
        }
        copy->CopyPath = CopyPath(copy->Id, kind);
        if (std::filesystem::is_regular_file(copy->CopyPath, error)) {
            copies.push_back(std::move(*copy));
        }
    }
    std::sort(copies.begin(), copies.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        return a.Time != b.Time ? a.Time > b.Time : a.Id < b.Id;
    });
    return copies;
}

std::vector<RecoveryCopy> RecoveryStore::Orphans(AnalyzerKind kind) const {
    std::vector<RecoveryCopy> copies = List(kind);
    std::erase_if(copies, [this](const RecoveryCopy& copy) {
        return copy.Writer == self_ ||
               (copy.Writer.Host == self_.Host && ProcessIsAlive(copy.Writer.Pid));
    });
    return copies;
}

void RecoveryStore::Restore(Session& session, const RecoveryCopy& copy) const {
    session.OpenDocument(copy.CopyPath);
    session.Global().FileName = copy.DocumentPath;
    session.dmSave().Engine.FileName = copy.DocumentPath;
    session.DataMentah().IsChanged = true;
}

void RecoveryStore::Remove(const std::string& id) const {
    std::error_code error;
    // The description first: a copy without one is never listed.
    std::filesystem::remove(DescriptionPath(id), error);
    std::filesystem::remove(CopyPath(id, AnalyzerKind::PilihanGanda), error);
    std::filesystem::remove(CopyPath(id, AnalyzerKind::Uraian), error);
}

} // namespace taviro
