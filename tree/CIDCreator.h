#pragma once
// The counter that hands out the class ids of visitors and requests.

class CIDCreator
{
public:
    virtual ~CIDCreator() = default;
    virtual int GetCount() { return m_Count; }
    virtual void SetCount(int count) { m_Count = count; }

private:
    int m_Count = 1;
};

// The process's one counter.
CIDCreator& TheIDCreator();

// Adds 1 to the count and answers the new count plus 1000: the first id of a run is 1002.
int NextMessageId(CIDCreator& creator);

// Gives a visitor or request class its id on first use. In the class body:
//   VELK_MESSAGE_CLASS(CEnthaelt)
// and in one .cpp file:
//   VELK_IMPLEMENT_MESSAGE_CLASS(CEnthaelt)
#define VELK_MESSAGE_CLASS(Class)                                                                            \
public:                                                                                                      \
    static int StaticClassId();                                                                              \
    int GetClassId() override                                                                                \
    {                                                                                                        \
        return StaticClassId();                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    static int s_ClassId;

#define VELK_IMPLEMENT_MESSAGE_CLASS(Class)                                                                  \
    int Class::s_ClassId = 0;                                                                                \
    int Class::StaticClassId()                                                                               \
    {                                                                                                        \
        if (s_ClassId == 0)                                                                                  \
            s_ClassId = NextMessageId(TheIDCreator());                                                       \
        return s_ClassId;                                                                                    \
    }
