// Keeps a layer that has no sources of its own yet a valid library.
namespace {
[[maybe_unused]] int emptyLayerAnchor = 0;
}
