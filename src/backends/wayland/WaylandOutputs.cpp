/*
 * Keeps the list of monitors and tells the owner through one callback when it changes. Registry
 * events add and remove entries; listeners for wl_output and, where its manager is known,
 * xdg-output then write what the compositor says straight into the entry. The manager may be
 * announced before or after the outputs, so both arrival orders lead to Describe. An entry counts
 * as complete from its first wl_output done, and the sizes and scale are worked out on request
 * from the raw values.
 */
#include "backends/wayland/WaylandOutputs.h"

#include <xdg-output-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cmath>

namespace fjv::platform::wayland {
namespace {

// The listeners' data is the Outputs and the Output together.
struct Link {
  Outputs* outputs;
  Output* output;
};

}  // namespace

// Without a size from xdg-output, a 3840x2160 mode at scale 2 gives 1920x1080. The lower bound of
// 1 keeps a zero scale from dividing by zero.
Point Output::LogicalSize() const {
  if (logical.x > 0 && logical.y > 0) return logical;
  const int s = std::max(1, scale);
  return {mode.x / s, mode.y / s};
}

// A mode 2880 wide over a logical width of 1920 gives 1.5. While either width is still 0, the
// whole scale stands in.
double Output::Scale() const {
  const Point l = LogicalSize();
  if (l.x <= 0 || mode.x <= 0) return std::max(1, scale);
  return static_cast<double>(mode.x) / l.x;
}

Outputs::~Outputs() {
  for (auto& o : outputs_) Drop(*o);
}

// Each proxy owns a Link of its own, which must be freed while the proxy can still be asked for
// it. The Output itself stays with the caller.
void Outputs::Drop(Output& o) {
  if (o.xdg) {
    delete static_cast<Link*>(zxdg_output_v1_get_user_data(o.xdg));
    zxdg_output_v1_destroy(o.xdg);
  }
  delete static_cast<Link*>(wl_output_get_user_data(o.output));
  wl_output_destroy(o.output);
}

void Outputs::Add(wl_registry* registry, uint32_t name, uint32_t version) {
  auto o = std::make_unique<Output>();
  o->name = name;
  // Version 2 brings done and scale; name and description came later, so their null handlers are
  // not reached.
  o->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
  static const wl_output_listener listener{
      .geometry =
          [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
             int32_t) {
            static_cast<Link*>(data)->output->position = {x, y};
          },
      .mode =
          [](void* data, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
            if (flags & WL_OUTPUT_MODE_CURRENT) static_cast<Link*>(data)->output->mode = {w, h};
          },
      .done = &Outputs::Done,
      .scale = [](void* data, wl_output*, int32_t factor) { static_cast<Link*>(data)->output->scale = factor; },
      .name = nullptr,
      .description = nullptr,
  };
  // The Link's pointer survives the move into the vector and the vector's growth, since the Output
  // stays where it is on the heap.
  wl_output_add_listener(o->output, &listener, new Link{this, o.get()});
  outputs_.push_back(std::move(o));
  if (xdg_manager_) Describe(*outputs_.back());
}

void Outputs::Remove(uint32_t name) {
  // Display passes on the name of any vanished global but its seat's, so finding no match is
  // normal.
  auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto& o) { return o->name == name; });
  if (it == outputs_.end()) return;
  Drop(**it);
  const bool was_ready = (*it)->done;
  outputs_.erase(it);
  // Called after the erase, so that a listener asking Ready() no longer meets this output.
  if (was_ready) changed_();
}

void Outputs::SetXdgManager(zxdg_output_manager_v1* manager) {
  xdg_manager_ = manager;
  for (auto& o : outputs_)
    if (!o->xdg) Describe(*o);
}

void Outputs::Describe(Output& o) {
  o.xdg = zxdg_output_manager_v1_get_xdg_output(xdg_manager_, o.output);
  static const zxdg_output_v1_listener listener{
      .logical_position =
          [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
            static_cast<Link*>(data)->output->position = {x, y};
          },
      .logical_size =
          [](void* data, zxdg_output_v1*, int32_t w, int32_t h) {
            static_cast<Link*>(data)->output->logical = {w, h};
          },
      .done = &Outputs::XdgDone,
      .name = [](void*, zxdg_output_v1*, const char*) {},
      .description = [](void*, zxdg_output_v1*, const char*) {},
  };
  zxdg_output_v1_add_listener(o.xdg, &listener, new Link{this, &o});
}

void Outputs::Done(void* data, wl_output*) {
  auto* link = static_cast<Link*>(data);
  link->outputs->Complete(*link->output);
}

// Version 3 of xdg-output has its facts end with wl_output's own done.
void Outputs::XdgDone(void* data, zxdg_output_v1*) {
  auto* link = static_cast<Link*>(data);
  // Before the first wl_output done nothing is announced here; Complete will do it.
  if (link->output->done) link->outputs->changed_();
}

void Outputs::Complete(Output& o) {
  o.done = true;
  changed_();
}

// The pointers are borrowed and last until the output is removed.
std::vector<const Output*> Outputs::Ready() const {
  std::vector<const Output*> ready;
  for (const auto& o : outputs_)
    if (o->done && o->mode.x > 0 && o->mode.y > 0) ready.push_back(o.get());
  return ready;
}

const Output* Outputs::Find(wl_output* output) const {
  for (const auto& o : outputs_)
    if (o->output == output) return o.get();
  return nullptr;
}

}  // namespace fjv::platform::wayland
