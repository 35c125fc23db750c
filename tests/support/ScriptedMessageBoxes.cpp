/*
 * Puts its own answerer in place of the program's current one, records each request and replies
 * from a queue. One mutex guards the queue and the record, so a box may come from another thread
 * while the test reads them. The destructor puts the earlier answerer back, so nested objects must
 * end in reverse order.
 */
#include "tests/support/ScriptedMessageBoxes.h"

#include <cstdio>

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    // The answerer keeps this object's address, which is why the object must stay in place until
    // the destructor replaces it.
    m_previous = SetMessageBoxAnswerer([this](const MessageBoxRequest& request) { return Respond(request); });
}

ScriptedMessageBoxes::ScriptedMessageBoxes(std::initializer_list<int> answers) : ScriptedMessageBoxes()
{
    for (int answer : answers)
        Answer(answer);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { SetMessageBoxAnswerer(std::move(m_previous)); }

void ScriptedMessageBoxes::Answer(int buttonId)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(buttonId);
}

std::vector<MessageBoxRequest> ScriptedMessageBoxes::Shown() const
{
    std::lock_guard lock(m_mutex);
    return m_shown;
}

QStringList ScriptedMessageBoxes::Texts() const
{
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const MessageBoxRequest& request : m_shown)
        texts << request.text.q();
    return texts;
}

int ScriptedMessageBoxes::Count() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_shown.size());
}

// Answers not yet used are dropped too, so the next box gets its default unless a new answer is
// queued.
void ScriptedMessageBoxes::Clear()
{
    std::lock_guard lock(m_mutex);
    m_shown.clear();
    m_answers.clear();
}

// Records the box before choosing the answer. With the answers {1, 2} the first box gets 1, the
// second 2 and the third its default button.
int ScriptedMessageBoxes::Respond(const MessageBoxRequest& request)
{
    std::lock_guard lock(m_mutex);
    m_shown.push_back(request);
    if (m_answers.empty())
        return DefaultMessageBoxButton(request.type);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void InstallDefaultMessageBoxAnswerer()
{
    SetMessageBoxAnswerer([](const MessageBoxRequest& request) {
        std::fprintf(stderr, "[message box] %s\n", request.text.toUtf8().constData());
        return DefaultMessageBoxButton(request.type);
    });
}
