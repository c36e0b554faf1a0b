#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {
QByteArray ReadAll(const QString& Name)
{
    QFile F(Name);
    EXPECT_TRUE(F.open(QIODevice::ReadOnly));
    return F.readAll();
}
}

TEST(AtomicFile, ReplacesTheWholeFile)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("song.mid");
    const std::vector<std::uint8_t> First(1000, 0xAA), Second{1, 2, 3};
    ASSERT_TRUE(WriteFileAtomic(Name, First));
    ASSERT_TRUE(WriteFileAtomic(Name, Second));
    EXPECT_EQ(ReadAll(Name), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1);   // no temporary left behind
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("song.mid");
    const std::vector<std::uint8_t> Old{9, 9};
    ASSERT_TRUE(WriteFileAtomic(Name, Old));
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString Error;
    const std::vector<std::uint8_t> New{1};
    const bool Ok = WriteFileAtomic(Name, New, &Error);
    QFile::setPermissions(Dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (Ok)
        GTEST_SKIP() << "running as a user that can write into read-only folders";
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_EQ(ReadAll(Name), QByteArray("\x09\x09"));
}

TEST(AtomicFile, MissingFolderIsAnError)
{
    QTemporaryDir Dir;
    QString Error;
    const std::vector<std::uint8_t> Data{1};
    EXPECT_FALSE(WriteFileAtomic(Dir.filePath("no/such/folder/x.mid"), Data, &Error));
    EXPECT_FALSE(Error.isEmpty());
}

TEST(AtomicFile, BlocksReachTheFileOnlyOnCommit)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath("song.mid");
    const std::vector<std::uint8_t> Old{9, 9}, A{1, 2}, B{3};
    ASSERT_TRUE(WriteFileAtomic(Name, Old));
    for (const bool Cancel : {true, false}) {
        TAtomicFileWriter File(Name);
        ASSERT_TRUE(File.Open());
        EXPECT_EQ(File.Write(A), 2);
        if (Cancel)
            File.Cancel();   // and a writer dropped without Commit the same way
        EXPECT_EQ(ReadAll(Name), QByteArray("\x09\x09"));
    }
    {
        TAtomicFileWriter File(Name);
        ASSERT_TRUE(File.Open());
        EXPECT_EQ(File.Write(A), 2);
        EXPECT_EQ(File.Write(B), 1);
        ASSERT_TRUE(File.Commit());
    }
    EXPECT_EQ(ReadAll(Name), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1);
}
