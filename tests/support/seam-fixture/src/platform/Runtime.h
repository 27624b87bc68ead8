#pragma once
// Stands for the host API.
