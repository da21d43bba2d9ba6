#pragma once

#include "core/analysis/data_analisis_lanjut.h"
#include "core/session.h"
#include "support/test_files.h"

#include <memory>
#include <string>
#include <vector>

namespace taviro::test {

// A document of the kind with the key (essay: the ideal scores joined by ',') and one answer
// string per subject, as the raw data editor writes them.
inline std::string AnswersDocument(AnalyzerKind kind, const std::string& kunci, int jumButir,
                                   int jumPilihan, const std::vector<std::string>& answers) {
    std::string text = "<?xml version=\"1.0\"?>\n<TAVIRO file_version=\"" +
                       std::string(kind == AnalyzerKind::PilihanGanda ? "4.0.2" : "2.0.1") +
                       "\">\n  <Data_Mentah>\n    <Kunci>" + kunci + "</Kunci>\n    <JumSubyek>" +
                       std::to_string(answers.size()) + "</JumSubyek>\n    <JumButir>" +
                       std::to_string(jumButir) + "</JumButir>\n    <JumPilihan>" +
                       std::to_string(jumPilihan) +
                       "</JumPilihan>\n    <IsNeedRecalc>-1</IsNeedRecalc>\n    <NoButir>";
    for (int i = 1; i <= jumButir; ++i) {
        text += "<NOBTR>" + std::to_string(i) + "</NOBTR>";
    }
    text += "</NoButir>\n    <Jawaban>\n      <JumItem>" + std::to_string(answers.size()) +
            "</JumItem>\n";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        text += "      <Subyek><Nama>S" + std::to_string(i + 1) + "</Nama><NoSubyek>" +
                std::to_string(i + 1) + "</NoSubyek><Jwb>" + answers[i] + "</Jwb></Subyek>\n";
    }
    text +=
        "    </Jawaban>\n  </Data_Mentah>\n  <Data_Skor>\n    <Rata2>0</Rata2>\n    <SD>0</SD>\n"
        "    <IsUrutkanBerdSkor>0</IsUrutkanBerdSkor>\n    <JumButir>0</JumButir>\n"
        "    <BobotBetul>1</BobotBetul>\n    <BobotSalah>0</BobotSalah>\n    <Kunci></Kunci>\n";
    if (kind == AnalyzerKind::Uraian) {
        text += "    <MaxSkor></MaxSkor>\n    <MinSkor></MinSkor>\n";
    }
    text += "    <NoButir></NoButir>\n    <Skor><JumItem>0</JumItem></Skor>\n  </Data_Skor>\n"
            "</TAVIRO>\n";
    return text;
}

// A session with the document open and scored.
inline std::unique_ptr<Session> ScoredSession(AnalyzerKind kind, const std::string& document) {
    TempFolder folder;
    const std::string path =
        folder.File(kind == AnalyzerKind::PilihanGanda ? "dokumen.tav" : "dokumen.tur");
    WriteFile(path, document);
    auto session = std::make_unique<Session>(kind);
    session->OpenDocument(path);
    session->DataSkor().ScoreAll(session->DataMentah(), session->AnalButirSoal(),
                                 session->Global().DecimalSeparator);
    return session;
}

// The further analysis of the session, computed afresh.
inline TDataAnalisisLanjut& ComputedLanjut(Session& session) {
    TDataAnalisisLanjut& lanjut = *session.Find<TDataAnalisisLanjut>();
    lanjut.Clear();
    lanjut.Compute(session.Context());
    return lanjut;
}

} // namespace taviro::test
