#include "workshops/machining_grid.h"

namespace workshops {

const std::vector<platform::GridColumn>& machiningGridColumns() {
    static const std::vector<platform::GridColumn> columns{{600, " 序号"},
                                                           {2200, "       型号规格"},
                                                           {1600, "    零件名称"},
                                                           {800, " 需要数"},
                                                           {800, "计划生产"},
                                                           {800, " 库存数"},
                                                           {800, "   余"},
                                                           {800, " 毛坯数"},
                                                           {800, "安排加工"},
                                                           {800, "在制品数"},
                                                           {800, "已完成数"},
                                                           {800, "  次品"},
                                                           {800, "  废品"},
                                                           {3000, "              签名"}};
    return columns;
}

}  // namespace workshops
