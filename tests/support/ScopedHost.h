#pragma once
// A host a test installs for its own lifetime, putting back the one installed before when it ends:
// class TestCaptureHost : public ScopedHost<CaptureHost, SetCaptureHost> { ... }. Base is a host class
// of the program's to build on.

template <class Host, Host* (*Install)(Host*), class Base = Host>
class ScopedHost : public Base
{
public:
    ScopedHost() : m_Previous(Install(this)) {}
    ~ScopedHost() override { Install(m_Previous); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;

private:
    Host* m_Previous;
};
