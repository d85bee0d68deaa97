// Test fixture of the end-to-end tests: one program folder, at most one
// simulator and one program per test; both stopped when the test ends, and
// their output shown when it failed.
#pragma once

#include "tests/e2e/e2e_harness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

// The writers' hand-written reference files and the store they were made from.
inline const std::string kWriterFixtures = TRANZOR_SOURCE_DIR "/tests/interchange/fixtures";
inline const std::string kStores = TRANZOR_SOURCE_DIR "/tools/sim/stores";
inline const std::string kFixtures = TEST_FIXTURE_DIR;

// The analyser whose identification block reads "KRWC-1234", the DeviceId the
// reference files were written with.
inline constexpr const char* kDeviceNumber = "1005031234";

inline constexpr const char* kOldOutput = "output of an earlier run\r\n";

class EndToEnd : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The program goes first: it must not see its analyser vanish.
        if (program_)
            program_->Terminate();
        if (HasFailure()) {
            if (program_)
                std::cerr << "--- tranzor standard error:\n" << program_->Stderr();
            if (sim_)
                std::cerr << "--- tranzor-sim log:\n" << sim_->Log();
        }
        program_.reset();
        sim_.reset();
    }

    // The simulator with `args`; the test stops when it does not come up.
    void StartSimulator(const QStringList& args)
    {
        sim_ = std::make_unique<Simulator>(args);
        ASSERT_TRUE(sim_->Started()) << "tranzor-sim did not print its terminal";
    }

    // The program with `args` in the test's program folder.
    void StartProgram(const QStringList& args)
    {
        program_ = std::make_unique<ProgramRun>(folder_, args);
        ASSERT_TRUE(program_->Started()) << "tranzor did not start";
    }

    // The store of the writers' reference files as a simulator store file.
    std::string ReferenceStoreFile()
    {
        const std::string path = folder_.TestFile("reference.store");
        WriteBytes(path, StoreFileText(ReadRecordLines(kWriterFixtures + "/store.txt")));
        return path;
    }

    std::string OutputFile() const { return folder_.HomeFile("VOM.DAT"); }
    std::string LogFile() const { return folder_.HomeFile("TDAQUORIX.LOG"); }

    ProgramFolder folder_;
    std::unique_ptr<Simulator> sim_;
    std::unique_ptr<ProgramRun> program_;
};
