#pragma once
// A fresh registry and a fresh home folder for each test of the settings, with the application's key
// open and helpers to fill and inspect it.

#include "platform/CString.h"
#include "platform/Registry.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

class RegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Set(const CString& keyPath, const CString& name, const RegistryValue& value);
    std::optional<RegistryValue> Get(const CString& keyPath, const CString& name) const;
    CString Text(const CString& keyPath, const CString& name) const;
    // Every key and value below the application's key as text, to see whether anything changed.
    QString Dump() const;
    // A file in this test's own folder.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QString Folder() const { return m_folder; }

    HKEY m_appKey = nullptr;

private:
    QString m_folder;
};
