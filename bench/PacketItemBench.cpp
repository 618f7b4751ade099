// Walking packet items against a plain copy of the same bytes.
#include "ArrayTemplate.h"
#include "PacketItem.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> MakeItems(int count, WORD size)
{
    std::vector<BYTE> buffer(4096);
    CSendPacketHelper writer(buffer.data(), WORD(buffer.size()));
    std::vector<BYTE> data(size, 'x');
    // Each item carries size bytes of 'x' and a describe of i + 1, so no written item has a
    // describe of 0.
    for (int i = 0; i < count; ++i) writer.AddPacket(data.data(), size, WORD(i + 1));
    // Trims to the bytes the writer reports, so both benchmarks count only written items.
    buffer.resize(writer.GetDataSize());
    return buffer;
}

void BM_WalkItems(benchmark::State& state)
{
    std::vector<BYTE> items = MakeItems(int(state.range(0)), 32);
    // Room for a 32-byte item and one byte more.
    char field[33];
    for (auto _ : state) {
        // A fresh reader each pass, so the walk restarts from the first item.
        CRecvPacketHelper reader(items.data(), WORD(items.size()));
        tagPackItem head;
        // The walk stops when a head reads with a describe of 0; since MakeItems numbers items
        // from 1, no written item can stop it early.
        for (const void* data = reader.GetData(head); head.wDataDescribe != 0; data = reader.GetData(head)) {
            CRecvPacketHelper::CopyText(field, sizeof(field), data, head.wDataSize);
            benchmark::DoNotOptimize(field);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(items.size()));
}
BENCHMARK(BM_WalkItems)->Arg(8)->Arg(100);

void BM_CopyReference(benchmark::State& state)
{
    std::vector<BYTE> items = MakeItems(int(state.range(0)), 32);
    std::vector<BYTE> target(items.size());
    for (auto _ : state) {
        std::memcpy(target.data(), items.data(), items.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(items.size()));
}
BENCHMARK(BM_CopyReference)->Arg(8)->Arg(100);

void BM_ArrayAdd(benchmark::State& state)
{
    for (auto _ : state) {
        // A new array per iteration, so growth from empty is timed each time; &array is just a
        // non-null pointer to store.
        CArrayTemplate<void*> array;
        for (int i = 0; i < state.range(0); ++i) array.Add(&array);
        benchmark::DoNotOptimize(array.GetCount());
    }
}
BENCHMARK(BM_ArrayAdd)->Arg(1000)->Arg(20000);

void BM_VectorPushBackReference(benchmark::State& state)
{
    for (auto _ : state) {
        // No reserve, matching the array's growth from empty.
        std::vector<void*> vector;
        for (int i = 0; i < state.range(0); ++i) vector.push_back(&vector);
        benchmark::DoNotOptimize(vector.size());
    }
}
BENCHMARK(BM_VectorPushBackReference)->Arg(1000)->Arg(20000);

}  // namespace
