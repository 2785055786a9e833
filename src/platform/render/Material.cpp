/*
 * Constructs materials, each taking its Id from one atomic counter shared by the process.
 */
#include "platform/render/Material.h"

#include <atomic>
#include <utility>

namespace platform {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}

Material::Material(std::string name, Color mainColor)
    : _name(std::move(name)), _mainColor(mainColor), _id(g_nextMaterialId.fetch_add(1)) {}

// Fields are listed by hand because _id must be fresh; one added later must be copied here too.
Material::Material(const Material& other)
    : _name(other._name),
      _mainColor(other._mainColor),
      _mainTexture(other._mainTexture),
      _mainTextureOffset(other._mainTextureOffset),
      _mainTextureScale(other._mainTextureScale),
      _lighting(other._lighting),
      _blend(other._blend),
      _doubleSided(other._doubleSided),
      _receivesFog(other._receivesFog),
      _id(g_nextMaterialId.fetch_add(1)) {}

}  // namespace platform
