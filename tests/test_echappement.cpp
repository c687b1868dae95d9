// The escapes of what the tool prints on a terminal: the controls of
// bytes read as UTF-8 (a Linux terminal) and as Windows-1252 characters
// (a Windows console), with or without the list's line ends kept.

#include <gtest/gtest.h>

#include <string>

#include "Echappement.h"
#include "OutilsTest.h"

namespace vorsil::outil {
namespace {

constexpr auto kUtf8 = TLectureTerminal::kUtf8;
constexpr auto kCp1252 = TLectureTerminal::kCp1252;

struct CasEchappement : test::TCas {
  std::string octets;
  TLectureTerminal lecture;
  bool finsDeLigne;
  std::string montre;
};

class EchappementTest : public ::testing::TestWithParam<CasEchappement> {};

TEST_P(EchappementTest, EscapesWhatTheTerminalWouldObey) {
  const CasEchappement& cas = GetParam();
  EXPECT_EQ(ControlesEchappes(cas.octets, cas.lecture, cas.finsDeLigne), cas.montre);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EchappementTest,
    ::testing::Values(
        CasEchappement{"plain text stays", "Unit a.pas; x", kUtf8, false, "Unit a.pas; x"},
        CasEchappement{"C0 and DEL", "a\x1b[5m\x07\x7f\t", kUtf8, false, "a\\x1b[5m\\x07\\x7f\\t"},
        CasEchappement{"line ends escaped", "a\r\nb", kUtf8, false, "a\\r\\nb"},
        CasEchappement{"line ends kept", "a\x1b\r\nb\r\n", kUtf8, true, "a\\x1b\r\nb\r\n"},
        CasEchappement{"utf-8: a C1 byte alone",
                       "\x9b"
                       "31m\xe9",
                       kUtf8, false,
                       "\\x9b"
                       "31m\xe9"},
        CasEchappement{"utf-8: a C1 character", "\xc2\x9b\xc3\xa9", kUtf8, false,
                       "\\xc2\\x9b\xc3\xa9"},
        CasEchappement{"cp1252: the bytes left to C1 characters", "\x81\x8d\x8f\x90\x9d", kCp1252,
                       false, "\\x81\\x8d\\x8f\\x90\\x9d"},
        CasEchappement{"cp1252: letters and signs above 127 stay", "\x80\x9b\xc2\xe9\xff", kCp1252,
                       false, "\x80\x9b\xc2\xe9\xff"},
        CasEchappement{"cp1252: C0 and line ends kept", "\x1b\r\n", kCp1252, true, "\\x1b\r\n"}),
    test::NomDeCas());

}  // namespace
}  // namespace vorsil::outil
