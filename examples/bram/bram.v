// A 256 x 8 synchronous RAM with one write port and one registered read port,
// kept as a memory cell in the netlist.
module bram (
    input  wire       clk,
    input  wire       we,
    input  wire [7:0] waddr,
    input  wire [7:0] wdata,
    input  wire [7:0] raddr,
    output reg  [7:0] rdata
);
    reg [7:0] mem [0:255];

    always @(posedge clk) begin
        if (we)
            mem[waddr] <= wdata;
        rdata <= mem[raddr];
    end
endmodule
