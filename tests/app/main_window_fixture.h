// A main window started in its own program folder, with every message box
// answered and recorded and the serial devices of the test's making.
#pragma once

#include "app/form_main.h"
#include "app/messages/default_messages.h"
#include "lang/language_state.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"
#include "tests/support/fake_port_discovery.h"

#include "ui_form_main.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Counts the transfer starts instead of running them, and leaves out the
// terms window.
class RecordingFormMain : public TFormMain {
public:
    using TFormMain::TFormMain;
    int receiveRuns = 0;
    int sendRuns = 0;
    void BtnVomClick() override { ++receiveRuns; }
    void BtnZumClick() override { ++sendRuns; }
    // The terms window has tests of its own (terms_window_test.cpp); here a
    // fresh program folder starts as if its terms were accepted.
    void ShowDisclaimer() override {}
};

// A user's pick of a list entry (code changes of a list are no user change).
inline void Pick(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The items of a list as CP1252 text, as the program holds its texts.
inline std::vector<std::string> ComboItems(const QComboBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(ToCp1252(list->itemText(i)));
    return items;
}

struct ShownMessage {
    MessageKind kind;
    std::string text;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("TRANZOR_HOME", home.path().toLocal8Bit());
        session = std::make_unique<Session>(DefaultMessageCatalog());
        // The names the program's files have: TRANZOR.INI, TRANZORDEU_.LNG.
        language = std::make_unique<LanguageState>();
        language->programBaseName = "TRANZOR";
        // No test sees the serial ports of the machine it runs on.
        session->portDiscovery = discovery;
        previousAnswerer = SetMessageAnswerer([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return answer;
        });
    }

    void TearDown() override
    {
        SetMessageAnswerer(previousAnswerer);
        qunsetenv("TRANZOR_HOME");
    }

    // Creates and shows the window (its start-up runs on the first show).
    std::unique_ptr<RecordingFormMain> Start(const QStringList& args = {})
    {
        auto form = std::make_unique<RecordingFormMain>(*session, *language, args);
        form->show();
        return form;
    }

    std::string Home() const { return home.path().toStdString() + "/"; }

    QTemporaryDir home;
    // What main() owns: one session and one language for the windows of a test.
    std::unique_ptr<Session> session;
    std::unique_ptr<LanguageState> language;
    // The serial devices the window finds; tests add their own.
    std::shared_ptr<FakePortDiscovery> discovery = std::make_shared<FakePortDiscovery>();
    std::vector<ShownMessage> messages;
    bool answer = true;
    MessageAnswerer previousAnswerer;
};
