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
  bool drop = false;                  // close the connection without any reply
  Body body = Body::Normal;           // what becomes of the reply body
  std::optional<std::string> content; // replaces the normal reply body
  std::optional<std::string> date;    // replaces the "Date" header text
  ReplySignature signature = ReplySignature::None;  // adds a reply "sc" header
  int times = -1;                     // requests it applies to; -1 until reset
  unsigned long generation = 0;       // the table's reset count when a request took it
};

class FaultTable {
 public:
  void set(const std::string& path, const Fault& fault);
  // The fault for `path`, used up by one request.
  std::optional<Fault> take(const std::string& path);
  // The same for a rule set on exactly `path` ("*" does not count): a line carried in a
  // gateway request, whose gateway request already met the "*" rule.
  std::optional<Fault> takeExact(const std::string& path);
  // Forgets every fault and wakes every request waiting out a delay.
  void reset();
  // Waits out `fault`'s delay unless a reset comes first, counting from when the request
  // took it: a reset between the take and the wait ends the delay too. False when reset.
  bool wait(const Fault& fault);

 private:
  std::optional<Fault> take(const std::string& path, bool anyPath);
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::map<std::string, Fault> m_faults;
  unsigned long m_generation = 0;
};

}  // namespace zqs
