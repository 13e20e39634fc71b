/*
 * Builds one default prototype per item kind from a table of factory functions indexed by type id,
 * and hands them out by id with a range check. Reading a package goes through a private
 * CPackageItems subclass over the registry's item list and validation context. Before the base
 * validation runs, that subclass gathers each image item's picture bytes and has the measurer
 * measure them ahead on all hardware threads.
 */
#include "app/ItemRegistry.h"

#include <span>
#include <thread>
#include <vector>

#include "desktop/LinkItem.h"
#include "media/MediaItem.h"
#include "media/PlayMediaItem.h"
#include "media/StopMediaItem.h"
#include "model/PackageItems.h"
#include "scene/DelayItem.h"
#include "scene/FillScreenItem.h"
#include "scene/HideImageItem.h"
#include "scene/ImageItem.h"
#include "scene/ImageMeasurer.h"
#include "scene/LineItem.h"
#include "scene/LoopEndItem.h"
#include "scene/LoopStartItem.h"
#include "scene/MoveImageItem.h"
#include "scene/ShowImageItem.h"
#include "scene/StringItem.h"

namespace saver {
namespace {

// Each instantiation is a plain function, so its address can sit in the constexpr table below.
template <typename Kind>
std::unique_ptr<CSceneItem> Make() {
  return std::make_unique<Kind>();
}

// The item kinds by type id.
constexpr std::array<std::unique_ptr<CSceneItem> (*)(), kItemTypeCount> kKinds = {
    &Make<CImageItem>,      &Make<CShowImageItem>, &Make<CMoveImageItem>, &Make<CHideImageItem>,
    &Make<CDelayItem>,      &Make<CFillScreenItem>, &Make<CLoopStartItem>, &Make<CLoopEndItem>,
    &Make<CLineItem>,       &Make<CMediaItem>,     &Make<CPlayMediaItem>, &Make<CStopMediaItem>,
    &Make<CStringItem>,     &Make<CLinkItem>,
};

// The registry's items as the package reader meets them: before validation, which measures every
// picture in item order, the pictures are measured ahead on all cores.
class CRegistryContent final : public CPackageItems {
 public:
  // The base reads into the registry's own item list and validates with its context.
  explicit CRegistryContent(CItemRegistry& registry)
      : CPackageItems(registry, registry.Items(), registry.Context()), registry_(registry) {}

  bool Validate() override {
    if (CImageMeasurer* measurer = registry_.Measurer()) {
      // Nothing is measured ahead without a measurer; validation still runs.
      std::vector<const CStoredBytes*> pictures;
      for (const auto& item : registry_.Items()) {
        if (item->TypeId() != kImageItem) continue;
        // A null result means the image item has no stored picture to measure.
        if (const CStoredBytes* bytes = static_cast<const CImageItem&>(*item).PictureToMeasure()) pictures.push_back(bytes);
      }
      // hardware_concurrency may return 0 when the count is unknown.
      measurer->MeasureAhead(pictures, std::thread::hardware_concurrency());
    }
    return CPackageItems::Validate();
  }

 private:
  CItemRegistry& registry_;
};

}  // namespace

CItemRegistry::CItemRegistry(CUserMessages& messages, CImageMeasurer* measurer)
    : messages_(messages), measurer_(measurer) {
  // The table's order fixes the type ids: kKinds[4] builds a CDelayItem, so prototypes_[4] is the
  // delay prototype.
  for (std::size_t type = 0; type < kKinds.size(); ++type) prototypes_[type] = kKinds[type]();
}

CItemRegistry::~CItemRegistry() {
  // The prototypes go before the item list is cleared.
  for (auto& prototype : prototypes_) prototype.reset();
  items_.Clear();
}

const CSceneItem* CItemRegistry::Prototype(std::int32_t type_id) const {
  // The check keeps the array index in range: -1 or 14 gives null.
  if (type_id < 0 || type_id >= kItemTypeCount) return nullptr;
  return prototypes_[static_cast<std::size_t>(type_id)].get();
}

PackageStatus ReadPackageStatus(CArchiveReader& archive, CItemRegistry& registry, std::uint32_t* reserved) {
  CRegistryContent content(registry);
  return ReadPackageStatus(archive, content, reserved);
}

}  // namespace saver
