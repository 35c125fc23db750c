#pragma once
// Answers the program's message boxes in a test: records every box shown and returns the answers the
// test scripted, then the box's default button. Installed for its lifetime.

#include "platform/MessageBox.h"

#include <QStringList>
#include <deque>
#include <mutex>
#include <vector>

class ScriptedMessageBoxes
{
public:
    ScriptedMessageBoxes();
    explicit ScriptedMessageBoxes(std::initializer_list<int> answers);
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // Queues the answer of the next box.
    void Answer(int buttonId);
    std::vector<MessageBoxRequest> Shown() const;
    QStringList Texts() const;
    int Count() const;
    void Clear();

private:
    int Respond(const MessageBoxRequest& request);

    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    std::vector<MessageBoxRequest> m_shown;
    MessageBoxAnswerer m_previous;
};

// The answerer every test program starts with: records nothing, never blocks, takes the default.
void InstallDefaultMessageBoxAnswerer();
