#pragma once
// The fuzz targets: each takes one input, runs a reader of outside input (or code fed hostile numbers)
// and checks what must hold whatever the input. An input that breaks a rule is a finding: under
// libFuzzer the target aborts, so the input is kept; when the corpus and the regressions are replayed
// by the ordinary tests it raises fuzz::Finding naming the rule. Refusals the code promises (every
// exception of the runtime layer's kinds) are not findings; any other exception escapes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

int RegistryText(const std::uint8_t* data, std::size_t size);
int RegistryFile(const std::uint8_t* data, std::size_t size);
int StringListTexts(const std::uint8_t* data, std::size_t size);
int CsvRecords(const std::uint8_t* data, std::size_t size);
int IdfText(const std::uint8_t* data, std::size_t size);
int NumbersAndDates(const std::uint8_t* data, std::size_t size);
int Geometry(const std::uint8_t* data, std::size_t size);
int IdfReader(const std::uint8_t* data, std::size_t size);
int SwDocument(const std::uint8_t* data, std::size_t size);
int ProjectFile(const std::uint8_t* data, std::size_t size);
int StepText(const std::uint8_t* data, std::size_t size);
int StepBundle(const std::uint8_t* data, std::size_t size);
int BoardFile(const std::uint8_t* data, std::size_t size);
int SwSession(const std::uint8_t* data, std::size_t size);
int XrefFile(const std::uint8_t* data, std::size_t size);
int HeightFileLines(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* Name;  // also the folder of its corpus and regressions
    Target Run;
};
std::span<const NamedTarget> Targets();

class Finding : public std::logic_error {
    using std::logic_error::logic_error;
};

// Under libFuzzer a broken rule aborts; otherwise it raises Finding.
void AbortOnFindings();
void Require(bool holds, const std::string& rule);

// Dialogs answered with their defaults and shown nowhere, and the other simulated platforms, for the
// rest of the program.
void InstallQuietPlatforms();

}  // namespace fuzz
