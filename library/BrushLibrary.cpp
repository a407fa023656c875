/*
 * Locates the fill-style list, runs its manager dialog and turns a chosen block into a pattern
 * brush.
 */
#include "library/BrushLibrary.h"

#include "entities/annotation/CZuhe.h"
#include "entities/core/CZqCusBrush.h"
#include "foundation/base/Prompt.h"
#include "foundation/io/AppPaths.h"
#include "library/Tfmsavetuku.h"

QString GetBrushListFileName()
{
    return vkl::BrushListFileName(GetAppDir());
}

void ManageBrushLibrary(const QString& listPath, QWidget* owner)
{
    {
        // The inner scope destroys the manager before the reload message appears.
        Tfmsavetuku manager(owner, 0, nullptr, listPath);
        manager.setWindowTitle(QStringLiteral("填充样式库管理"));
        manager.exec();
    }
    vkl::ShowMessage(QStringLiteral("如导入或修改了填充库，需重新载入才能显示!"), QStringLiteral("提示"),
                     vkl::PromptIcon::Warning);
}

namespace vkl {

QString BrushListFileName(const QString& appDir)
{
    // No separator is added, so `appDir` must end in '/': "D:/data/" gives
    // "D:/data/填充图库/ZqBrushList.lst".
    return appDir + QStringLiteral("填充图库/ZqBrushList.lst");
}

std::unique_ptr<CZqCusBrush> MakeCusBrushFromBlock(const CZuhe& block)
{
    // This list only borrows the members; the block keeps owning them while the brush is built.
    EntityPtrList members;
    members.reserve(block.members.size());
    for (const auto& member : block.members)
        members.push_back(member.get());
    return std::make_unique<CZqCusBrush>(members);
}

} // namespace vkl
