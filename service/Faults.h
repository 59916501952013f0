#pragma once
// Failures the tests ask the service to inject, per request path ("*" for every path
// outside "/_test/"). An exact path wins over "*".
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zqs {

struct Fault {
  enum class Body { Normal, Empty, Malformed, Truncated, Short };
  enum class ReplySignature { None, Good, Bad };

  int status = 0;                     // HTTP status to answer with; 0 keeps the normal one
  std::optional<int> code;            // refuses with {"status":code,"msg":"操作失败"}
  int delayMs = 0;                    // wait before answering
  bool hold = false;                  // wait for a release (or a reset) before answering
  bool drop = false;                  // close the connection without any reply
  Body body = Body::Normal;           // what becomes of the reply body
  std::optional<std::string> content; // replaces the normal reply body
  std::optional<std::string> date;    // replaces the "Date" header text
  ReplySignature signature = ReplySignature::None;  // adds a reply "sc" header
  int times = -1;                     // requests it applies to; -1 until reset
  unsigned long generation = 0;       // the table's reset count when a request took it
  std::string rulePath;               // the rule's own path ("*" for the any-path rule)
  unsigned long releases = 0;         // releases of that rule when a request took it
  unsigned long allReleases = 0;      // releases of every rule then
};

class FaultTable {
 public:
  void set(const std::string& path, const Fault& fault);
  // The fault for `path`, used up by one request.
  std::optional<Fault> take(const std::string& path);
  // The same for a rule set on exactly `path` ("*" does not count): a line carried in a
  // gateway request, whose gateway request already met the "*" rule.
  std::optional<Fault> takeExact(const std::string& path);
  // Forgets every fault and wakes every request waiting out a delay or a hold.
  void reset();
  // Lets go the requests held by the rule set on `path` ("" for every rule), and the rule
  // holds no later request: a release that comes before the held request arrives is not
  // lost, nor one that comes after a rule of one use was used up.
  void release(const std::string& path);
  // Waits out `fault`'s hold and then its delay, unless a reset comes first, counting from
  // when the request took it: a reset or release between the take and the wait ends them
  // too. A hold waits at most kLongestHoldMs. False when reset.
  bool wait(const Fault& fault);
  static constexpr int kLongestHoldMs = 600000;

 private:
  std::optional<Fault> take(const std::string& path, bool anyPath);
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::map<std::string, Fault> m_faults;
  std::map<std::string, unsigned long> m_releases;  // per rule path; "" counts releases of all
  unsigned long m_generation = 0;
};

}  // namespace zqs
