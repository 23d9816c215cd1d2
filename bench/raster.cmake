# The rasteriser's micro-benchmark: a whole movie frame and its parts.
find_package(benchmark REQUIRED)
add_executable(tovra_raster_bench ${CMAKE_CURRENT_LIST_DIR}/raster_bench.cpp)
target_link_libraries(tovra_raster_bench PRIVATE tovra_swf_raster benchmark::benchmark)
