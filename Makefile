# make run: set up, build and play the bundled scenario (PNG frames and calls.jsonl under out/<scenario name>/).
# make test: set up, build both presets and run every test on the optimised build, then under the sanitizers
# (a test that passes under only one allocator cannot hide).
# make fuzz FUZZ_SECONDS=s: build the libFuzzer harnesses with clang and run each for s seconds, in parallel.
# make soak: 10,000 hands in one visit on the optimised build; memory and time per hand stay flat.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 180
# The bundled whole-hand scenario of the game package when it exists, else the fixture package's.
SCENARIO ?= $(firstword $(wildcard scenarios/hand.jsonl scenarios/room.jsonl) scenarios/fixture.jsonl)

.PHONY: all deps build build-asan run test bench fuzz soak clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# Builds only what it plays: the engine, the host, the packages and the room tool.
run: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target room
	@build/default/tools/room/room run $(SCENARIO)

test: build build-asan
	@ctest --preset default -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench: build
	@build/default/bench/mj_bench

fuzz: deps
	@scripts/fuzz $(FUZZ_SECONDS)

soak: build
	@build/default/bench/mj_soak

clean:
	rm -rf build out
