#include "fuzz_support.h"

#include "core/session.h"
#include "core/taviro_error.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace taviro::fuzz {

namespace {

std::string MakeScratchFolder() {
    std::error_code error;
    const std::filesystem::path memory("/dev/shm");
    const std::filesystem::path base = std::filesystem::is_directory(memory, error)
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "taviro-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    return pattern;
}

// Set once; never freed, so that the exit handler can still read it after static objects are
// gone.
const std::string* scratchFolder = nullptr;

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*scratchFolder, ignored);
}

// An undefined statistic is NaN (null in the results); a result is never infinite.
void RequireNoInfinity(const nlohmann::ordered_json& results, std::string_view analysis) {
    if (results.is_number_float()) {
        if (std::isinf(results.get<double>())) {
            std::fprintf(stderr, "\n*** %.*s\n", static_cast<int>(analysis.size()),
                         analysis.data());
            Require(false, "an analysis result is never infinite");
        }
        return;
    }
    if (!results.is_structured()) {
        return;
    }
    for (const auto& element : results) {
        RequireNoInfinity(element, analysis);
    }
}

} // namespace

const std::string& ScratchFolder() {
    if (scratchFolder == nullptr) {
        scratchFolder = new std::string(MakeScratchFolder());
        std::atexit(RemoveScratchFolder);
    }
    return *scratchFolder;
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    Require(static_cast<bool>(file), "the input can be written to the scratch folder");
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void Require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "\n*** Janji dilanggar: %s\n", promise);
        std::abort();
    }
}

void RunAnalyses(Session& session, char separator) {
    AnalysisContext context = session.Context();
    context.DecimalSeparator = separator;
    for (TDataHitung* analysis : session.Analyses()) {
        analysis->Clear();
        try {
            analysis->Compute(context);
        } catch (const TaviroError&) {
            continue;
        }
        RequireNoInfinity(analysis->Json(), analysis->Name());
    }
}

namespace {

// Saves the session's document and returns the bytes written.
std::string SaveAndRead(Session& session, const std::string& path) {
    try {
        session.SaveDocument(path);
    } catch (const TaviroError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Require(false, "a document that was opened can be saved");
    }
    return ReadWholeFile(path);
}

void RequireSameDocument(Session& first, Session& second) {
    const TDataMentah& a = first.DataMentah();
    const TDataMentah& b = second.DataMentah();
    Require(a.Kunci == b.Kunci, "the key survives a save and a load");
    Require(a.JumSubyek == b.JumSubyek && a.JumButir == b.JumButir && a.JumPilihan == b.JumPilihan,
            "the counts survive a save and a load");
    Require(a.JawabanCount() == b.JawabanCount(), "every subject survives a save and a load");
    for (int i = 0; i < a.JawabanCount(); ++i) {
        Require(a.GetJawaban(i).Nama == b.GetJawaban(i).Nama,
                "a subject's name survives a save and a load");
        Require(a.GetJawaban(i).NoSubyek == b.GetJawaban(i).NoSubyek,
                "a subject's number survives a save and a load");
        Require(a.GetJawaban(i).Jwb == b.GetJawaban(i).Jwb,
                "a subject's answers survive a save and a load");
    }
    const TDataSkor& s = first.DataSkor();
    const TDataSkor& t = second.DataSkor();
    Require(s.Count() == t.Count(), "every score survives a save and a load");
    for (int i = 0; i < s.Count(); ++i) {
        Require(s.GetItem(i).Nama == t.GetItem(i).Nama,
                "a scored subject's name survives a save and a load");
        Require(s.GetItem(i).SkorButir == t.GetItem(i).SkorButir,
                "item scores survive a save and a load");
    }
}

} // namespace

void FuzzDocument(AnalyzerKind kind, const std::uint8_t* data, std::size_t size) {
    const std::string extension = kind == AnalyzerKind::PilihanGanda ? ".tav" : ".tur";
    const std::string input = ScratchFolder() + "/masukan" + extension;
    WriteWholeFile(input, std::string_view(reinterpret_cast<const char*>(data), size));

    Session session(kind);
    try {
        session.OpenDocument(input);
    } catch (const TaviroError& error) {
        const std::string message = error.what();
        Require(message.rfind("Berkas \"" + input + "\" tidak dapat dibaca: ", 0) == 0 &&
                    message.back() == '.',
                "a refused document gets one message naming the file");
        Require(session.Global().FileName == UnnamedDocument(kind),
                "a refused document leaves the open document's name");
        return;
    }

    const std::string firstPath = ScratchFolder() + "/pertama" + extension;
    const std::string secondPath = ScratchFolder() + "/kedua" + extension;
    const std::string firstSave = SaveAndRead(session, firstPath);
    Session reread(kind);
    try {
        reread.OpenDocument(firstPath);
    } catch (const TaviroError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Require(false, "a saved document can be opened again");
    }
    RequireSameDocument(session, reread);
    Require(SaveAndRead(reread, secondPath) == firstSave,
            "saving an opened saved document gives the same bytes");

    // The stored scores as the file holds them, then the raw data scored anew.
    RunAnalyses(session, '.');
    session.DataMentah().IsNeedRecalc = true;
    try {
        session.DataSkor().ScoreAll(session.DataMentah(), session.AnalButirSoal(), ',');
    } catch (const TaviroError&) {
        return;
    }
    Require(std::isfinite(static_cast<double>(session.DataSkor().Rata2)),
            "the mean score is finite");
    RunAnalyses(session, ',');
}

} // namespace taviro::fuzz
