#pragma once

#include "core/document/data_mentah.h"

#include <string>

namespace taviro::test {

// The raw data as lines, which the recovery test compares across processes.
inline std::string RawDataText(const TDataMentah& data) {
    std::string text = "kunci=" + data.Kunci + "\n";
    for (const TJawaban& jawaban : data.Jawaban) {
        text += "subyek=" + jawaban.Nama + "|" + jawaban.NoSubyek + "|" + jawaban.Jwb + "\n";
    }
    return text;
}

} // namespace taviro::test
