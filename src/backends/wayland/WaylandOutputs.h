#pragma once
// The compositor's outputs (monitors) as they come and go: where each lies in the compositor's
// logical space, its mode in device pixels and its scale. The logical size is xdg-output's
// where the compositor offers it (a fractional scale shows only there), else the mode divided
// by the whole scale.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/machine/Pixels.h"

struct zxdg_output_manager_v1;
struct zxdg_output_v1;

namespace fjv::platform::wayland {

struct Output {
  wl_output* output = nullptr;
  zxdg_output_v1* xdg = nullptr;
  uint32_t name = 0;
  Point position;  // logical
  Point mode;      // the current mode, device pixels
  Point logical;   // xdg-output's logical size; 0 until told
  int scale = 1;
  bool done = false;  // everything about it has been said once

  Point LogicalSize() const;
  Rect Area() const { return {position.x, position.y, LogicalSize().x, LogicalSize().y}; }
  // Device pixels to a logical one (1.5 on an output scaled by one and a half).
  double Scale() const;
};

class Outputs {
 public:
  // `changed` is called whenever an output is complete, changed or gone.
  explicit Outputs(std::function<void()> changed) : changed_(std::move(changed)) {}
  ~Outputs();

  void Add(wl_registry* registry, uint32_t name, uint32_t version);
  void Remove(uint32_t name);
  void SetXdgManager(zxdg_output_manager_v1* manager);

  // The complete outputs, in the order the compositor announced them.
  std::vector<const Output*> Ready() const;
  const Output* Find(wl_output* output) const;

 private:
  void Describe(Output& o);
  static void Drop(Output& o);
  static void Done(void* data, wl_output*);
  static void XdgDone(void* data, zxdg_output_v1*);
  void Complete(Output& o);

  std::function<void()> changed_;
  zxdg_output_manager_v1* xdg_manager_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace fjv::platform::wayland
