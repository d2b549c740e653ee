#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "gridcontrol/dispatch/interfaces.h"

namespace od {

// The sinks advised on one outgoing interface; each held with a reference until unadvised.
class EventSource {
 public:
  EventSource() = default;
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  ~EventSource();

  Status Advise(Dispatch* sink, std::uint32_t* cookie);
  Status Unadvise(std::uint32_t cookie);
  std::size_t SinkCount() const { return sinks_.size(); }
  // Calls every sink's Invoke with the event's DISPID.
  void Fire(DispId id, std::span<Variant> arguments);

 private:
  struct Connection {
    std::uint32_t cookie;
    Dispatch* sink;
  };
  std::vector<Connection> sinks_;
  std::uint32_t nextCookie_ = 1;
};

}  // namespace od
