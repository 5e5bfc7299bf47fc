// The stand-in's command line: every option, and refusal of what is wrong.
#include "standin/emulator/options.h"

#include <gtest/gtest.h>

namespace q17::standin {
namespace {

std::optional<StandinOptions> Parse(std::vector<std::wstring> args) {
    std::wstring error;
    std::optional<StandinOptions> options = ParseOptions(args, error);
    EXPECT_EQ(options.has_value(), error.empty());
    return options;
}

TEST(StandinOptions, DefaultsAreAQ17WindowWithoutLog) {
    StandinOptions options = Parse({}).value();
    EXPECT_EQ(options.kind, EmulatorKind::Q17);
    EXPECT_EQ(options.x, 100);
    EXPECT_EQ(options.y, 80);
    EXPECT_EQ(options.width, 646);
    EXPECT_EQ(options.height, 440);
    EXPECT_EQ(options.logPath, L"");
    EXPECT_FALSE(options.commandFfff || options.dialogNever || options.tabStuck || options.noWait ||
                 options.noActivate);
    EXPECT_EQ(options.dialogTab, 0);
    EXPECT_EQ(options.state, WindowState::Normal);
    EXPECT_EQ(options.hangAfterMs, -1);
    EXPECT_EQ(options.hangForMs, -1);
}

TEST(StandinOptions, EveryOptionIsRead) {
    StandinOptions options = Parse({L"--class",
                                    L"Xmill",
                                    L"--pos",
                                    L"-3,-21,640,400",
                                    L"--log",
                                    L"Z:\\tmp\\a b.log",
                                    L"--command-ffff",
                                    L"--dialog-tab",
                                    L"1",
                                    L"--dialog",
                                    L"never",
                                    L"--tab-stuck",
                                    L"--nowait",
                                    L"1",
                                    L"--noactivate",
                                    L"--maximized",
                                    L"--hang-after",
                                    L"250",
                                    L"--hang-for",
                                    L"0"})
                                 .value();
    EXPECT_EQ(options.kind, EmulatorKind::Xmill);
    EXPECT_EQ(options.x, -3);
    EXPECT_EQ(options.y, -21);
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 400);
    EXPECT_EQ(options.logPath, L"Z:\\tmp\\a b.log");
    EXPECT_TRUE(options.commandFfff && options.dialogNever && options.tabStuck && options.noWait &&
                options.noActivate);
    EXPECT_EQ(options.dialogTab, 1);
    EXPECT_EQ(options.state, WindowState::Maximized);
    EXPECT_EQ(options.hangAfterMs, 250);
    EXPECT_EQ(options.hangForMs, 0);
    EXPECT_EQ(Parse({L"--minimized"}).value().state, WindowState::Minimized);
}

TEST(StandinOptions, ClassesAndTheirWindowClasses) {
    struct Case {
        const wchar_t* option;
        EmulatorKind kind;
        const wchar_t* windowClass;
    } cases[] = {{L"Q17", EmulatorKind::Q17, L"Q17p2 WinUI"},
                 {L"P8W", EmulatorKind::P8W, L"PC88EmuWClass"},
                 {L"NP2", EmulatorKind::NP2, L"NP2-MainWindow"},
                 {L"Xmill", EmulatorKind::Xmill, L"Xmill-MainWindow"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Parse({L"--class", c.option}).value().kind, c.kind);
        EXPECT_STREQ(WindowClassOf(c.kind), c.windowClass);
    }
}

TEST(StandinOptions, WrongCommandLinesAreRefused) {
    std::vector<std::vector<std::wstring>> cases = {
        {L"--class", L"q17"},
        {L"--class"},
        {L"--pos", L"1,2,3"},
        {L"--pos", L"1,2,3,4,5"},
        {L"--pos", L"1,2,0,4"},
        {L"--pos", L"a,2,3,4"},
        {L"--pos", L"1,,3,4"},
        {L"--pos", L"99999999999,2,3,4"},
        {L"--dialog-tab", L"-1"},
        {L"--dialog-tab", L"x"},
        {L"--dialog", L"sometimes"},
        {L"--nowait", L"yes"},
        {L"--log", L""},
        {L"--maximized", L"--minimized"},
        {L"--minimized", L"--minimized"},
        {L"--hang-after", L"-1"},
        {L"--hang-after", L"soon"},
        {L"--hang-after"},
        {L"--hang-for", L"100"}, // without --hang-after
        {L"--hang-after", L"0", L"--hang-for", L"-5"},
        {L"--verbose"},
        {L"Q17"},
    };
    for (const auto& args : cases) {
        std::wstring error;
        EXPECT_FALSE(ParseOptions(args, error)) << std::string(args[0].begin(), args[0].end());
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace q17::standin
