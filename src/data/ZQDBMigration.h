#pragma once
// Brings a database file written by an earlier release to the current schema version, one
// step per version. Each step runs in its own transaction and records its version only
// together with its changes; a step that fails is rolled back, stops the chain, and runs
// again at the next start.
#include <functional>

namespace zq {

class ZQDatabase;

class ZQDBMigration {
 public:
  // Step 21 also migrates the reader's bought-book store, which lives in a file of its
  // own; that store registers the call here at start-up. Its result does not count (it
  // fails whenever its column already exists).
  using BoughtBookStoreMigration = std::function<bool()>;

  explicit ZQDBMigration(ZQDatabase& db, BoughtBookStoreMigration boughtBookStore = {});

  // Runs every step above the stored version. True when each step that ran succeeded.
  // Not inside a transaction: each step opens its own.
  bool updateTable();

  // The stored version: the last row of db_Version, or 1 when there is none.
  int storedVersion();
  // The versions the chain can bring a file to, in order.
  static const int* stepVersions(int* count);

  bool updateDBFromVersion1To2();
  bool updateDBFromVersion2To3();
  bool updateDBFromVersion3To4();
  bool updateDBFromVersion4To5();
  bool updateDBFromVersion5To6();
  bool updateDBFromVersion6To7();
  bool updateDBFromVersion8To9();
  bool updateDBFromVersion9To10();
  bool updateDBFromVersion10To11();
  bool updateDBFromVersion11To12();
  bool updateDBFromVersion12To13();
  bool updateDBVersionTo14();
  bool updateDBVersionTo15();
  bool updateDBVersionTo16();
  bool updateDBVersionTo17();
  bool updateDBVersionTo18();
  bool updateDBVersionTo19();
  bool updateDBVersionTo20();
  bool updateDBVersionTo21();
  bool updateDBVersionTo22();
  bool updateDBVersionTo24();
  bool updateDBVersionTo25();
  bool updateDBVersionTo26();
  // Message tables rebuilt with their owner in the key, every row kept.
  bool updateDBVersionTo27();
  // Indexes of the chapter page read.
  bool updateDBVersionTo28();

 private:
  bool runStep(int version);
  bool fileSizeCopy();

  ZQDatabase& m_db;
  BoughtBookStoreMigration m_boughtBookStore;
};

}  // namespace zq
