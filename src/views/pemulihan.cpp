#include "views/pemulihan.h"

#include "views/document_commands.h"

#include <array>
#include <ctime>
#include <utility>

namespace taviro {

TFPemulihan::TFPemulihan(RecoveryCopy copy) : copy_(std::move(copy)) {}

std::string TFPemulihan::DocumentName() const {
    return std::string(FileNamePart(copy_.DocumentPath));
}

std::string TFPemulihan::TimeText() const {
    return LocalTimeText(copy_.Time);
}

std::string TFPemulihan::Message() const {
    return "Taviro berhenti sebelum perubahan dokumen ini disimpan.\n\nDokumen: " + DocumentName() +
           "\nLetak: " + copy_.DocumentPath + "\nSalinan pemulihan dari: " + TimeText() +
           "\n\nPulihkan isi salinan itu, atau buang salinannya?";
}

std::string LocalTimeText(std::int64_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return {};
    }
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%d/%m/%Y %H:%M", &local);
    return std::string(text.data(), length);
}

} // namespace taviro
