// The files an analyzer reads at its start before any document: the description of a recovery
// copy left by an ended program, and the lock file beside a document. The input is written as
// both; listing the copies and taking the lock must refuse or accept it, never crash, and never
// take over a lock that a live program may hold.
#include "fuzz_support.h"

#include "core/document/document_lock.h"
#include "core/document/recovery_store.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using namespace taviro;

void ReadAsRecoveryDescription(const std::string& content) {
    const std::string folder = fuzz::ScratchFolder() + "/pemulihan";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    fuzz::WriteWholeFile(folder + "/komputer-1-2.pemulihan", content);
    const RecoveryStore store(folder, ProcessIdentity{"komputer-fuzz", 1});
    for (const AnalyzerKind kind : {AnalyzerKind::PilihanGanda, AnalyzerKind::Uraian}) {
        for (const RecoveryCopy& copy : store.List(kind)) {
            fuzz::Require(copy.Kind == kind, "a listed copy is of the kind asked for");
        }
        (void)store.Orphans(kind);
    }
    std::filesystem::remove_all(folder, ignored);
}

void ReadAsLock(const std::string& content) {
    const std::string document = fuzz::ScratchFolder() + "/dokumen.tav";
    const std::string lockPath = DocumentLock::LockPath(document);
    fuzz::WriteWholeFile(lockPath, content);
    const std::optional<LockHolder> holder = DocumentLock::ReadHolder(document);
    DocumentLock lock(ProcessIdentity{"komputer-fuzz", 1});
    const DocumentLock::Result result = lock.Acquire(document);
    if (holder && holder->Process.Host != "komputer-fuzz") {
        fuzz::Require(result != DocumentLock::Result::Taken,
                      "a lock of another computer is never taken over");
    }
    lock.Release();
    std::error_code ignored;
    std::filesystem::remove(lockPath, ignored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    ReadAsRecoveryDescription(content);
    ReadAsLock(content);
    return 0;
}
