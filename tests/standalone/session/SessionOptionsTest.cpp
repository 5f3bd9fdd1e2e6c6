#include "standalone/session/SessionOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kuStandalone;

namespace {

SessionOptions usual() {
  SessionOptions options;
  options.url = "nats://localhost:4222";
  return options;
}

template <class Change>
std::string faultWith(Change change) {
  SessionOptions options = usual();
  change(options);
  return options.fault().toStdString();
}

}  // namespace

TEST(SessionOptionsTest, AnAddressMayNameTheSession) {
  struct Row {
    const char* address;
    const char *host, *session;
    bool isEncrypted;
  };
  const Row rows[] = {
      {"nats://broker.example:4333/review", "broker.example:4333", "review", false},
      {"tls://broker.example/review", "broker.example:4222", "review", true},
      {"broker.example", "broker.example:4222", "default", false},
      {"broker.example:1/a%20b", "broker.example:1", "a b", false},
      {"nats://[::1]:4333/x", "[::1]:4333", "x", false},
      {"nats://broker.example/", "broker.example:4222", "default", false},
  };
  for (const Row& row : rows) {
    const SessionOptions options = SessionOptions::at(row.address);
    EXPECT_EQ(options.fault(), QString()) << row.address;
    EXPECT_EQ(options.address(), row.host) << row.address;
    EXPECT_EQ(options.session, row.session) << row.address;
    EXPECT_EQ(options.isEncrypted(), row.isEncrypted) << row.address;
  }
}

TEST(SessionOptionsTest, AddressesThatCannotDo) {
  struct Row {
    const char *address, *fault;
  };
  const char* const noHost = "the address names no host";
  const char* const scheme = "the address begins with neither nats:// nor tls://";
  const char* const secret = "user, password and token do not belong into the address";
  const char* const more = "the address has more than host and port";
  const Row rows[] = {
      {"", noHost},
      {"nats://", noHost},
      {"nats:///review", noHost},
      {"nats://a b", noHost},
      {"nats://host:99999", noHost},
      {"http://host", scheme},
      {"nats://ada:secret@host", secret},
      {"nats://token@host", secret},
      {"nats://host?x=1", more},
      {"nats://host#x", more},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SessionOptions::at(row.address).fault().toStdString(), row.fault) << row.address;
}

TEST(SessionOptionsTest, WhatDoesNotGoTogether) {
  EXPECT_EQ(faultWith([](SessionOptions&) {}), "");
  EXPECT_EQ(faultWith([](SessionOptions& options) { options.session.clear(); }),
            "the session has no name");
  EXPECT_EQ(faultWith([](SessionOptions& options) { options.user = options.token = "x"; }),
            "both a user and a token are given");
  EXPECT_EQ(faultWith([](SessionOptions& options) { options.password = "x"; }),
            "a password is given and no user");
  EXPECT_EQ(faultWith([](SessionOptions& options) { options.url += "/review"; }),
            "the address has more than host and port");
}

TEST(SessionOptionsTest, ASecretIsTheWholeFileButForOneLineFeedAtTheEnd) {
  struct Row {
    const char* name;
    QByteArray bytes;
    QString text, error;
  };
  const Row rows[] = {
      {"plain", "secret", "secret", ""},
      {"with a line feed", "secret\n", "secret", ""},
      {"with two", "secret\n\n", "secret\n", ""},
      {"with blanks", "  two words \n", "  two words ", ""},
      {"empty", "", "", "empty"},
      {"a line feed alone", "\n", "", "empty"},
      {"just not long", QByteArray(65'536, 'x'), QString(65'536, 'x'), ""},
      {"long", QByteArray(65'537, 'x'), "", "too long for a password"},
  };
  const QTemporaryDir folder;
  const QString path = folder.filePath("secret");
  for (const Row& row : rows) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(row.bytes);
    file.close();
    const SessionSecret secret = readSecretFile(path);
    EXPECT_EQ(secret.text, row.text) << row.name;
    EXPECT_EQ(secret.error, row.error.isEmpty() ? QString() : path + ": " + row.error) << row.name;
  }
}

TEST(SessionOptionsTest, ASecretThatCannotBeReadTellsWhy) {
  EXPECT_EQ(readSecretFile("/nowhere/secret").error, "/nowhere/secret: No such file or directory");
}
