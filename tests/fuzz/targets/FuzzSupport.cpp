/*
 * Holds the table of named targets and decides what a broken rule does. Targets report through
 * Require, which throws Finding until AbortOnFindings switches the whole process to aborting;
 * nothing switches it back. InstallQuietPlatforms fills the four platform slots.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/os/sim/FixedTextMetrics.h"
#include "platform/os/sim/LinuxOs.h"
#include "platform/vcl/sim/ConsoleResponder.h"
#include "platform/zip/libzip/LibZipKit.h"

namespace fuzz {

namespace {

bool abortOnFindings = false;

// A stream that keeps nothing: geometry offers its listings in message boxes, thousands a second.
class NullBuffer : public std::streambuf {
protected:
    // No buffer is set, so each character arrives here; returning it, not end-of-file, keeps the
    // stream good.
    int overflow(int c) override { return c; }
};

// A target missing from this table is not reached through Targets(), even if declared.
constexpr NamedTarget kTargets[] = {
    {"registry_text", RegistryText},  {"registry_file", RegistryFile}, {"string_list", StringListTexts},
    {"csv_records", CsvRecords},      {"idf_text", IdfText},           {"numbers_dates", NumbersAndDates},
    {"geometry", Geometry},           {"idf_reader", IdfReader},       {"sw_document", SwDocument},
    {"project_file", ProjectFile},
    {"step_text", StepText},
    {"step_bundle", StepBundle},
    {"board_file", BoardFile},        {"sw_session", SwSession},       {"xref_file", XrefFile},
    {"height_file", HeightFileLines},
};

}  // namespace

std::span<const NamedTarget> Targets() { return kTargets; }

void AbortOnFindings() { abortOnFindings = true; }

void Require(bool holds, const std::string& rule)
{
    if (holds) {
        return;
    }
    if (abortOnFindings) {
        std::fprintf(stderr, "fuzz finding: %s\n", rule.c_str());
        std::abort();
    }
    // Finding does not derive from rtl::Exception, so the targets' handlers for refusals let it
    // through.
    throw Finding(rule);
}

void InstallQuietPlatforms()
{
    // Static, since the installed responder is given the stream and outlives this call.
    static NullBuffer nothing;
    static std::ostream quiet(&nothing);
    DialogResponderSlot().Install(std::make_shared<sim::ConsoleResponder>(quiet));
    OsServicesSlot().Install(std::make_shared<sim::LinuxOs>());
    TextMetricsSlot().Install(std::make_shared<sim::FixedTextMetrics>());
    ZipKitSlot().Install(std::make_shared<zipkit::LibZipKitFactory>());
}

}  // namespace fuzz
